#include "app/shared/session_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::SessionActions;
using frontend::SessionPolicy;

enum class Happens { Hide, HideInHunt, Show, Unfocus, Focus, Sideways, Upright, Tap, Blur, Frame };

// What a front end is told: H hold sounds, R release the input, C restart the clock, S resume
// the sounds; "" nothing.
std::string said(const SessionActions& a) {
    std::string s;
    if (a.holdSounds) s += 'H';
    if (a.releaseInput) s += 'R';
    if (a.restartClock) s += 'C';
    if (a.resumeSounds) s += 'S';
    return s;
}

SessionActions tell(SessionPolicy& p, Happens h) {
    switch (h) {
        case Happens::Hide:
            return p.setHidden(true);
        case Happens::HideInHunt:
            return p.setHidden(true, true);
        case Happens::Show:
            return p.setHidden(false);
        case Happens::Unfocus:
            return p.setFocused(false);
        case Happens::Focus:
            return p.setFocused(true);
        case Happens::Sideways:
            return p.setSideways(true);
        case Happens::Upright:
            return p.setSideways(false);
        case Happens::Tap:
            return p.tapped();
        case Happens::Blur:
            return p.blurred();
        case Happens::Frame:
            return p.frameRan();
    }
    return {};
}

struct Step {
    Happens happens;
    const char* answer;  // what the front end is told to do
    bool paused;         // after it
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

using H = Happens;
const Sequence kSequences[] = {
    {"frames while playing ask for nothing", {{H::Frame, "", false}, {H::Frame, "", false}}},
    {"the sounds wait for the first frame after a focus loss",
     {{H::Unfocus, "HR", true},
      {H::Focus, "C", false},
      {H::Frame, "S", false},
      {H::Frame, "", false}}},
    {"minimised while unfocused pauses once and comes back once both are over",
     {{H::Unfocus, "HR", true},
      {H::Hide, "", true},
      {H::Focus, "", true},
      {H::Show, "C", false},
      {H::Frame, "S", false}}},
    {"the same news twice is news once",
     {{H::Sideways, "HR", true},
      {H::Sideways, "", true},
      {H::Upright, "C", false},
      {H::Upright, "", false}}},
    {"a hunt hidden waits for the tap once shown again",
     {{H::HideInHunt, "HR", true},
      {H::Show, "", true},
      {H::Frame, "", true},
      {H::Tap, "C", false},
      {H::Frame, "S", false}}},
    {"a tap while hidden does not resume",
     {{H::HideInHunt, "HR", true}, {H::Tap, "", true}, {H::Show, "C", false}}},
    {"the title hidden goes on as soon as it shows",
     {{H::Hide, "HR", true}, {H::Show, "C", false}, {H::Tap, "", false}}},
    {"a tap with nothing to resume does nothing", {{H::Tap, "", false}, {H::Frame, "", false}}},
    {"turned on its side while waiting for the tap still waits once upright",
     {{H::HideInHunt, "HR", true},
      {H::Show, "", true},
      {H::Sideways, "", true},
      {H::Upright, "", true},
      {H::Tap, "C", false}}},
    {"paused again before a frame ran: the sounds stay held until a frame runs after it",
     {{H::Unfocus, "HR", true},
      {H::Focus, "C", false},
      {H::Sideways, "HR", true},
      {H::Frame, "", true},
      {H::Upright, "C", false},
      {H::Frame, "S", false},
      {H::Frame, "", false}}},
    {"a blur that does not pause lets go of the input; while paused there is nothing to let go",
     {{H::Blur, "R", false}, {H::Hide, "HR", true}, {H::Blur, "", true}}},
};

TEST(SessionPolicy, SaysWhatToDoAtEachStepOfASequence) {
    for (const Sequence& s : kSequences) {
        SessionPolicy policy;
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            EXPECT_EQ(said(tell(policy, step.happens)), step.answer) << s.name << ", step " << i;
            EXPECT_EQ(policy.paused(), step.paused) << s.name << ", step " << i;
        }
    }
}

TEST(SessionPolicy, ThePageReadsOneBitAnAction) {
    EXPECT_EQ(SessionActions{}.bits(), 0);
    EXPECT_EQ((SessionActions{true, true, false, false}.bits()), 1 | 2);
    EXPECT_EQ((SessionActions{false, false, true, false}.bits()), 4);
    EXPECT_EQ((SessionActions{false, false, false, true}.bits()), 8);
}

}  // namespace
