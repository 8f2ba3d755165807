// A player with a mouse can find the hidden ghost and hold it until it is located.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "game/pke/meter.h"
#include "game/pke/pkecursor.h"
#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;

// Sweeps the field in rows like a player scanning for the meter to light; once the cursor
// lights, follows the ghost that now shows, as seen a few frames late.
struct SweepingPlayer {
    static constexpr double kSweepSpeed = 12;  // units a frame: an unhurried mouse
    static constexpr int kReactionFrames = 3;  // a tenth of a second behind what is shown

    double x = 60, y = 140, dx = kSweepSpeed;
    std::deque<std::pair<double, double>> seen;

    void aim(SearchDriver& d) {
        const auto* ghost = d.first("ghost");
        seen.emplace_back(ghost->x, ghost->y);
        if (seen.size() > kReactionFrames) seen.pop_front();
        if (d.first<game::pkecursor>()->foca == 1) {
            x = seen.front().first;
            y = seen.front().second;
        } else {
            x += dx;
            if (x > 420 || x < 60) {
                dx = -dx;
                y = y >= 500 ? 140 : y + 60;
            }
        }
        d.pointer(x, y);
    }
};

TEST(FairSearch, AMousePlayerFindsAndHoldsTheGhostWithinHalfAMinute) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SearchDriver d(seed);
        SweepingPlayer player;
        int frames = 0;
        while (d.count("marcadorghost") == 0 && frames < 900) {
            player.aim(d);
            d.frames(1);
            ++frames;
        }
        EXPECT_EQ(d.count("marcadorghost"), 1) << "seed " << seed;
    }
}

struct Placement {
    double cursorX, cursorY, centre, pivots;
};

class MeterPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(MeterPlacement, SwaysHalfAsFarSidewaysAndATenthUpAndDown) {
    const Placement p = GetParam();
    SearchDriver d;
    d.pointer(p.cursorX, p.cursorY);
    d.frames(1);
    const auto* meter = d.first<game::pke_asas>();
    // The cursor glides on by a unit after the pointer places it; the meter follows that.
    const auto* cursor = d.first<game::pkecursor>();
    ASSERT_NEAR(cursor->x, p.cursorX, 1);
    EXPECT_NEAR(meter->pkeeixox, 240 + (cursor->x - 240) / 2, 1e-9);
    EXPECT_NEAR(meter->pkeeixox, p.centre, 0.5);
    EXPECT_NEAR(meter->alturay, p.pivots, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Cursors, MeterPlacement,
                         ::testing::Values(Placement{240, 300, 240, 730},
                                           Placement{40, 125, 140, 712.5},
                                           Placement{440, 525, 340, 752.5}));

}  // namespace
