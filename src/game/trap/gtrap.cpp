#include "game/trap/gtrap.h"

#include "game/flow/flow.h"
#include "game/keys.h"
#include "platform/haptic_patterns.h"

namespace game {

namespace {
constexpr int kColumns = 30;
constexpr double kLightRows[] = {149, 160, 171};

// The panel's column i (1..30) stands at x = 72 + 11 i; all three of its lights match.
void drawColumns(Game& g, std::string_view lit, std::string_view unlit, double litCount) {
    for (int i = 1; i <= kColumns; ++i) {
        const std::string_view light = litCount >= i ? lit : unlit;
        for (double y : kLightRows) g.draw().sprite(light, 0, 72 + 11.0 * i, y);
    }
}
}  // namespace

void gtrap::created() {
    // The sequence lives in globals that both would step: a second trap (key 3 twice, or key 3
    // during a capture) would light two columns a frame, jump past 29 yellow columns and never
    // end the hunt. Only the first trap runs the closing; a later one stays inert and unseen.
    if (g().first<gtrap>() != this) {
        inert_ = true;
        return;
    }
    setTimer(0, 2);
    setTimer(1, 80);
    ativarleds = 0;
}

void gtrap::timerFired(int n) {
    if (n == 1) {
        ativarleds = 1;
        return;
    }
    // The snap shut: with sound off it is silent and its haptic effect stays away too.
    // Once per trap: key A can hold gtled at 29 before the panel shows and lights it further.
    if (v().gtled == 29 && v().ligarsom == 1 && !snapped_) {
        snapped_ = true;
        g().stopSound("snd_ghosttrap");
        g().stopSound("snd_nblasterrun");
        g().playSound("snd_gtrapend");
        g().hapticsStop();
        g().haptic(platform::haptics::kTrapSlam);
    }
    if (ativarleds == 1) {
        if (v().gtled < kColumns) v().gtled += 1;
        if (v().gtled2ativ == 1 && v().gtled2 < kColumns) v().gtled2 += 1;
    }
    setTimer(0, 1);
}

void gtrap::keyPressed(engine::Key k) {
    // Debug key A lights one more red column per press. It stops at 30: the stripes wait for
    // exactly 30, so a count pushed past it would hang the closing until the room is left.
    // Only the first trap answers, so one press is one column however many traps exist.
    if (k != keys::MeterDown || g().first<gtrap>() != this) return;
    if (v().gtled < kColumns) v().gtled += 1;
}

void gtrap::step() {
    if (inert_ || ativarleds != 1) return;
    if (v().gtled == kColumns && !g().exists<gtlistraesq>()) {
        g().create<gtlistraesq>(11, 446);
        g().create<gtlistradir>(469, 446);
    }
    // The yellow sweep passes 29 on one frame only: the hunt ends there, once. Results that
    // already exist (debug key 4 before the closing) have this hunt's ghost to count: a second
    // results screen would count it and save again.
    if (v().gtled2 == kColumns - 1) {
        flow::showResults(g());
        g().haptic(platform::haptics::kCaptureReward);
        v().stoptimer = 1;
    }
}

void gtrap::draw() {
    if (inert_) return;
    if (ativarleds == 1) {
        drawSelf();
        if (v().gtled2 == 0) drawColumns(g(), "spr_ledred", "spr_ledoff", v().gtled);
    }
    if (v().gtled2ativ == 1) {
        drawSelf();
        drawColumns(g(), "spr_ledyellow", "spr_ledred", v().gtled2);
    }
}

}  // namespace game
