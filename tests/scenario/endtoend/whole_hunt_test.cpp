// A whole hunt the way a player with a mouse and a finger plays it: from the title through
// the search, the blaster and the trap to the results and back to the title. Only player
// inputs go in (pointer, press, release, frames); the bot reads where things are on the
// screen, as a player sees them, and steers the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/blaster/nbghost.h"
#include "game/records.h"
#include "platform/ini_store.h"
#include "scenario/trap/trap_support.h"

namespace {

using testing_support::SimDriver;

class Player {
  public:
    explicit Player(SimDriver& d) : d_(d) {}

    void pointAt(double x, double y) {
        char line[64];
        std::snprintf(line, sizeof line, "pointer %.3f %.3f", x, y);
        d_.run(line);
    }
    void tap(double x, double y) {
        char line[64];
        std::snprintf(line, sizeof line, "press %.3f %.3f\nframes 1\nrelease\nframes 1", x, y);
        d_.run(line);
    }
    void hold() {
        if (!holding_) d_.run("press 240 400");
        holding_ = true;
    }
    void letGo() {
        if (holding_) d_.run("release");
        holding_ = false;
    }
    bool holding() const { return holding_; }

    // Keeps the cursor on the ghost the meter senses until the ghost is located.
    bool search(int budget) {
        for (int f = 0; f < budget && !d_.game().exists("marcadorghost"); ++f) {
            const auto* ghost = d_.first(d_.v().pkemodo == 1 ? "ghost" : "ghost2");
            pointAt(ghost->x, ghost->y);
            d_.frames(1);
        }
        return d_.game().exists("marcadorghost");
    }

    // Catches the ghost and flings it into the walls until it is beaten, then drags it to
    // the capture point. A cool-down ends firing; the next shot needs a fresh press.
    bool wrangle(int budget) {
        double wallX = 0;
        for (int f = 0; f < budget && !d_.game().exists("ghostdead"); ++f) {
            const auto* ghost = d_.first<game::nbghost>();
            if (ghost == nullptr) {  // still entering
                d_.frames(1);
                continue;
            }
            const bool beaten = ghost->energia == 0;
            if (!d_.game().exists("grab")) {
                pointAt(ghost->x, ghost->y);
                wallX = ghost->x < 240 ? 478 : 2;
            } else if (beaten) {
                pointAt(240, 300);
            } else {
                pointAt(wallX, ghost->y);
            }
            if (holding_ && d_.v().atirando == 0 && !d_.game().exists("resfria")) {
                letGo();
                d_.frames(1);
            } else if (!holding_) {
                hold();
            }
            d_.frames(1);
        }
        return d_.game().exists("ghostdead");
    }

    // Waits for the results prompt to come to rest, then taps it away.
    bool dismissResults(int budget) {
        for (int f = 0; f < budget; ++f) {
            const auto* prompt = d_.first("pressanykey");
            if (prompt && prompt->x == 240 && prompt->speed == 0) {
                tap(240, 400);
                return true;
            }
            d_.frames(1);
        }
        return false;
    }

  private:
    SimDriver& d_;
    bool holding_ = false;
};

struct Finished {
    double frames, min, sec, mil;
};

// One hunt from Play on the title until the results prompt has been tapped away.
Finished playHunt(SimDriver& d) {
    Player player(d);
    d.startHunt();  // Play on the title
    EXPECT_EQ(d.game().room(), game::kRoomHunt);
    const std::int64_t firstFrame = d.game().frameNumber();  // the hunt's first frame has run

    EXPECT_TRUE(player.search(1800)) << "ghost not located";
    player.tap(240, 400);  // closes the tip and brings the blaster
    EXPECT_TRUE(d.game().exists("nblaster"));

    EXPECT_TRUE(player.wrangle(9000)) << "ghost not captured";
    EXPECT_EQ(d.count("ghosttrap1") + d.count("ghosttrap2"), 1);
    player.letGo();
    d.frames(1);

    // The closing runs by itself; the clock stops with it.
    for (int f = 0; f < 400 && d.v().stoptimer == 0; ++f) d.frames(1);
    EXPECT_EQ(d.v().stoptimer, 1);
    const Finished hunt{d.v().yourtime, d.v().ytmin, d.v().ytsec, d.v().ytmil};
    // Every frame from the first to the one the trap closed on, both counted.
    EXPECT_EQ(hunt.frames, static_cast<double>(d.game().frameNumber() - firstFrame + 1));

    EXPECT_TRUE(player.dismissResults(200));
    EXPECT_EQ(d.game().room(), game::kRoomTitle);
    return hunt;
}

game::Records stored(const std::string& file) {
    platform::FileIniStore store(file);
    return game::loadRecords(store);
}

bool titleShows(SimDriver& d, const std::string& start) {
    d.frames(2);
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.text.rfind(start, 0) == 0) return true;
    return false;
}

class WholeHunt : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(WholeHunt, TwoHuntsFromTheTitleCountBothAndKeepTheFasterTime) {
    trap_test::ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    SimDriver d(GetParam(), file);

    // A first finished hunt on a fresh install counts one ghost and sets the record.
    const Finished first = playHunt(d);
    if (HasFailure()) return;
    EXPECT_LT(first.frames, 16200);
    EXPECT_EQ(d.v().totalghosts, 1);
    EXPECT_EQ(d.v().besttime, first.frames);
    EXPECT_EQ(stored(file), (game::Records{first.frames, first.mil, first.sec, first.min, 1}));
    EXPECT_TRUE(titleShows(d, "ghosts captured: 1\n"));

    const Finished second = playHunt(d);
    if (HasFailure()) return;
    EXPECT_NE(second.frames, first.frames) << "the hunts should differ";
    const Finished best = second.frames < first.frames ? second : first;
    EXPECT_EQ(d.v().totalghosts, 2);
    EXPECT_EQ(stored(file), (game::Records{best.frames, best.mil, best.sec, best.min, 2}));
    EXPECT_TRUE(titleShows(d, "ghosts captured: 2\n"));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, WholeHunt, ::testing::Values(1u, 2u, 3u));

}  // namespace
