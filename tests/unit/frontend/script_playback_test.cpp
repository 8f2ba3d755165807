// A session recorded in the script format and played back a frame at a time: the recorder's
// lines give back every frame's input as it was played; a script is refused, with the reason,
// before anything of it plays; a played script says whether it finishes a hunt. And the tilt's
// quantisation to what the game steers by changes nothing the game sees.
#include "app/shared/script_playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/shared/input_state.h"
#include "app/shared/script_recorder.h"
#include "game/keys.h"
#include "game/steering/steering.h"

namespace {

namespace script = frontend::script;

bool sameInput(const engine::FrameInput& a, const engine::FrameInput& b) {
    return a.tiltX == b.tiltX && a.tiltZ == b.tiltZ && a.pointerActive == b.pointerActive &&
           a.pointerX == b.pointerX && a.pointerY == b.pointerY &&
           a.touchPressed == b.touchPressed && a.touchHeld == b.touchHeld &&
           a.touchReleased == b.touchReleased && a.touchX == b.touchX && a.touchY == b.touchY &&
           a.keyPressed == b.keyPressed && a.keyHeld == b.keyHeld;
}

const std::string kHeader = "# ghosthunt script 1\n# seed 11\n";

TEST(TiltAsSteered, SteersExactlyAsTheReadingItCameFrom) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> near(-1.6, 1.6);
    std::vector<double> readings = {0, -0.0, 0.005,  -0.005, 0.125, 0.135, 0.995, -0.995,
                                    1, -1,   2.5e-3, 1e-300, 999.9, -1e9,  1e300, 0.015};
    for (int i = 0; i < 200000; ++i) readings.push_back(near(rng));
    for (const double t : readings) {
        const double q = script::tiltAsSteered(t);
        ASSERT_EQ(game::steering::hundredths(q), game::steering::hundredths(t)) << t;
        ASSERT_EQ(script::tiltAsSteered(q), q) << t;  // once quantised, it stays as it is
    }
    for (const double odd : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(script::tiltAsSteered(odd), 0);
}

TEST(Recorder, ItsLinesPlayBackEveryFrameAsItWasPlayed) {
    // A restless player: tilt, touches, moves, keys and the pointer, some frames changing
    // nothing at all.
    std::mt19937_64 rng(21);
    std::uniform_int_distribution<int> roll(0, 99);
    std::uniform_real_distribution<double> spot(-20, 500);
    frontend::InputState live;
    std::string body;
    script::Recorder recorder([&](const std::string& line) { body += line + "\n"; });
    std::vector<engine::FrameInput> played;
    for (int f = 0; f < 3000; ++f) {
        const int r = roll(rng);
        if (r < 20) live.setTilt(script::tiltAsSteered(spot(rng) / 400), spot(rng) / 400);
        if (r >= 20 && r < 25) live.touchDown(spot(rng), spot(rng));
        if (r >= 25 && r < 35) live.touchMove(spot(rng), spot(rng));
        if (r >= 35 && r < 40) live.touchUp();
        if (r == 40) live.keyDown(engine::Key{static_cast<std::uint8_t>(roll(rng) % 8)});
        if (r == 41) live.keyUp(engine::Key{static_cast<std::uint8_t>(roll(rng) % 8)});
        if (r == 42) live.setPointer(roll(rng) % 2 == 0, spot(rng), spot(rng));
        played.push_back(live.nextFrame());
        recorder.frame(played.back());
    }
    recorder.finish();
    ASSERT_FALSE(recorder.failed());

    script::Playback::Problem problem{};
    std::string why;
    auto playback = script::Playback::read(kHeader + body, problem, why);
    ASSERT_TRUE(playback) << why;
    EXPECT_EQ(playback->totalFrames(), 3000);
    frontend::InputState replay(engine::TouchFrames::kUnlimited);
    for (std::size_t f = 0; f < played.size(); ++f) {
        ASSERT_TRUE(playback->next(replay));
        ASSERT_TRUE(sameInput(replay.nextFrame(), played[f])) << "frame " << f;
    }
    EXPECT_FALSE(playback->next(replay));
    EXPECT_TRUE(playback->done());
}

struct Refused {
    const char* name;
    std::string text;
    script::Playback::Problem problem;
};

TEST(Playback, RefusesWhatItCannotPlayAndSaysWhy) {
    using P = script::Playback::Problem;
    const std::vector<Refused> cases = {
        {"no header", "frames 10\n", P::kUnreadable},
        {"another version", "# ghosthunt script 2\n# seed 1\nframes 10\n", P::kVersion},
        {"no seed", "# ghosthunt script 1\nframes 10\n", P::kNoSeed},
        {"a line of no command", kHeader + "frames 10\nfly away\n", P::kUnreadable},
        {"more than an hour", kHeader + "frames 60000\nframes 60000\n", P::kTooLong},
        {"binary", std::string("\x1f\x8b\x08\0\0\0", 6), P::kUnreadable},
    };
    for (const Refused& c : cases) {
        script::Playback::Problem problem = P::kNone;
        std::string why;
        EXPECT_FALSE(script::Playback::read(c.text, problem, why)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(Playback, IsWatchedFromTheFrameItsHeaderNames) {
    script::Playback::Problem problem{};
    std::string why;
    auto p = script::Playback::read(kHeader + "# watch from frame 40\nframes 100\n", problem, why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->watchFrom(), 40);
    // A frame past the script's end is no frame to start from.
    p = script::Playback::read(kHeader + "# watch from frame 400\nframes 100\n", problem, why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->watchFrom(), 0);
}

std::string replayFile(const char* name) {
    std::ifstream in(std::string(GH_SOURCE_DIR) + "/tests/replays/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PlayHeadless, TellsAScriptThatFinishesAHuntFromOneThatNeverDoes) {
    script::Playback::Problem problem{};
    std::string why;
    // The recorded whole hunt (its first line is its seed), under a versioned header.
    auto hunt = script::Playback::read("# ghosthunt script 1\n" + replayFile("whole_hunt.sim"),
                                       problem, why);
    ASSERT_TRUE(hunt) << why;
    const script::PlaybackOutcome finished = script::playHeadless(*hunt);
    EXPECT_EQ(finished.huntsFinished, 1);
    EXPECT_GT(finished.minutes * 6000 + finished.seconds * 100 + finished.hundredths, 0);
    EXPECT_NE(finished.recordsAtEnd.find("totalghosts=1"), std::string::npos);

    auto title = script::Playback::read(
        "# ghosthunt script 1\n" + replayFile("title_and_tilt_search.sim"), problem, why);
    ASSERT_TRUE(title) << why;
    EXPECT_EQ(script::playHeadless(*title).huntsFinished, 0);
}

}  // namespace
