// The door the front ends see the game through answers as the game itself stands, and an ended
// game runs no more frames whoever asks.
#include "app/shared/running_game.h"

#include <gtest/gtest.h>

#include "support/sim_driver.h"

namespace {

using testing_support::SimDriver;

TEST(RunningGame, TellsTheHuntAndItsSteeredCursorApartFromTheTitle) {
    SimDriver d;
    const frontend::RunningGame& door = d.sim().running();
    d.frames(2);
    EXPECT_FALSE(door.inHunt());
    EXPECT_FALSE(door.showsSteeredCursor());  // the title's buttons are pressed, not steered
    EXPECT_EQ(&door.drawing(), &d.game().draw().ops());
    d.startHunt();
    EXPECT_TRUE(door.inHunt());
    EXPECT_TRUE(door.showsSteeredCursor());
    EXPECT_EQ(door.frameNumber(), d.game().frameNumber());
}

TEST(RunningGame, AnEndedGameStepsNoFurther) {
    SimDriver d;
    d.run("frames 2\nkey Backspace\nframes 1");
    frontend::RunningGame& door = d.sim().running();
    ASSERT_TRUE(door.ended());
    const auto frame = door.frameNumber();
    EXPECT_FALSE(door.step({}));
    EXPECT_EQ(door.frameNumber(), frame);
}

}  // namespace
