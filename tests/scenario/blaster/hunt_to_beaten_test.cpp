// A player's blaster phase from start to a beaten ghost, using only the pointer and the
// touch: aim at the ghost and hold to catch it, drag the aim to the far wall to fling it,
// catch it again after each spark, and let go and press again after a cool-down.
#include "blaster_phase.h"

namespace {

using blaster_test::BlasterPhase;
using blaster_test::soundFrames;
using platform::Event;

class HuntToBeaten : public BlasterPhase, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    HuntToBeaten() : BlasterPhase(GetParam()) {}
};

TEST_P(HuntToBeaten, PointerAndTouchAloneBeatTheGhost) {
    auto& game = d.game();
    d.run("pointer 240 300\nframes 40");
    ASSERT_TRUE(game.exists("nbghost"));
    bool touching = false;
    double wallX = 0;
    int frames = 0;
    std::vector<Event> events;
    for (; frames < 6000 && ghost().energia > 0; ++frames) {
        const bool caught = game.exists("grab");
        if (!caught) {
            aimAtGhost();
            wallX = ghost().x < 240 ? 478 : 2;
        } else {
            d.run(pointerAt(wallX, ghost().y));
        }
        // A cool-down ends firing; the next shot needs a fresh press.
        if (touching && d.v().atirando == 0 && !game.exists("resfria")) {
            d.run("release\nframes 1");
            touching = false;
        } else if (!touching) {
            d.run("press 240 400");
            touching = true;
        }
        d.frames(1);
        for (auto& e : d.takeEvents()) events.push_back(std::move(e));
    }
    ASSERT_EQ(ghost().energia, 0) << "not beaten after " << frames << " frames";
    EXPECT_GE(soundFrames(events, Event::Op::Sound, "snd_hit").size(), 1u);
    d.frames(1);
    EXPECT_EQ(game.count("ghosttrap1"), 1);
    EXPECT_EQ(sprites("nbghost").at(0)->frame, 1);
}

INSTANTIATE_TEST_SUITE_P(Blaster, HuntToBeaten, ::testing::Values(1u, 2u, 3u));

}  // namespace
