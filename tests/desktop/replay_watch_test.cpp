// `ghosthunt --replay FILE`: a recorded session watched in the window, the game booted from
// the script's seed and records, its keys (Space, End, Escape) as the watcher presses them,
// and the player's own records file never touched.
#include "app/sdl/replay_watch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sdl/windowed_game.h"
#include "app/shared/script_recorder.h"
#include "desktop/played_hunt.h"
#include "game/game.h"
#include "support/scratch_dir.h"

namespace {

namespace script = frontend::script;

const std::string kRecords =
    "[save1]\nbesttimeini=16200\nrbtmil=99\nrbtsec=59\nrbtmin=9\ntotalghosts=4\n";

// The played hunt as the desktop's --record writes it: header, then its lines.
std::string recordedHunt(long watchFrom = 0) {
    const script::Header header{script::kVersion, 23, kRecords};
    std::string text = script::writeHeader(header);
    if (watchFrom > 0)
        text += std::string(script::kWatchFromField) + std::to_string(watchFrom) + "\n";
    script::Recorder recorder([&](const std::string& line) { text += line + "\n"; });
    for (const engine::FrameInput& in : desktop_testing::playedHunt()) recorder.frame(in);
    recorder.finish();
    return text;
}

desktop::ReplayWatch watchOf(const std::string& text) {
    script::Playback::Problem problem{};
    std::string why;
    auto playback = script::Playback::read(text, problem, why);
    EXPECT_TRUE(playback) << why;
    return desktop::ReplayWatch(std::move(*playback));
}

struct Keyboard {
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    const Uint8* press(SDL_Scancode k) {
        keys.fill(0);
        keys[k] = 1;
        return keys.data();
    }
    const Uint8* none() {
        keys.fill(0);
        return keys.data();
    }
};

TEST(ReplayWatch, SpacePausesAndResumesEndSkipsToTheEndEscapeCloses) {
    desktop::ReplayWatch watch = watchOf(recordedHunt());
    Keyboard k;
    EXPECT_EQ(watch.framesDue(1), 1);
    EXPECT_FALSE(watch.readKeys(k.press(SDL_SCANCODE_SPACE)));
    EXPECT_TRUE(watch.paused());
    EXPECT_EQ(watch.framesDue(1), 0);
    watch.readKeys(k.press(SDL_SCANCODE_SPACE));  // still held: one press, one change
    EXPECT_TRUE(watch.paused());
    watch.readKeys(k.none());
    watch.readKeys(k.press(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(watch.paused());
    watch.readKeys(k.none());
    watch.readKeys(k.press(SDL_SCANCODE_END));
    const int rest = watch.framesDue(1);
    EXPECT_EQ(rest, static_cast<int>(desktop_testing::playedHunt().size()));
    for (int i = 0; i < rest; ++i) watch.next();
    EXPECT_TRUE(watch.over());
    EXPECT_EQ(watch.framesDue(1), 0);
    EXPECT_TRUE(watch.readKeys(k.press(SDL_SCANCODE_ESCAPE)));
}

// Skipping from a pause leaves the pause at once, so the window lets the held sounds go with
// the skipped frames rather than keeping them held over the end.
TEST(ReplayWatch, EndWhilePausedSkipsAndLeavesThePause) {
    desktop::ReplayWatch watch = watchOf(recordedHunt());
    Keyboard k;
    watch.readKeys(k.press(SDL_SCANCODE_SPACE));
    ASSERT_TRUE(watch.paused());
    watch.readKeys(k.press(SDL_SCANCODE_END));
    EXPECT_FALSE(watch.paused());
    EXPECT_EQ(watch.framesDue(1), static_cast<int>(desktop_testing::playedHunt().size()));
}

TEST(ReplayWatch, AScriptSharedFromTheWebRunsAheadToItsHunt) {
    desktop::ReplayWatch watch = watchOf(recordedHunt(100));
    EXPECT_EQ(watch.framesDue(1), 100);
    EXPECT_EQ(watch.framesDue(1), 1);
}

TEST(ReplayWatch, RefusesAFileItCannotWatchAndSaysWhy) {
    testing_support::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(desktop::ReplayWatch::load((dir / "missing.sim").string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    const std::string other = (dir / "other.sim").string();
    std::ofstream(other) << "# ghosthunt script 9\n# seed 1\nframes 3\n";
    EXPECT_FALSE(desktop::ReplayWatch::load(other, error));
    EXPECT_NE(error.find("version 9"), std::string::npos) << error;
}

TEST(ReplayWatch, PlaysTheRecordedHuntInTheWindowAndNeverWritesThePlayersRecords) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 480, 800, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        testing_support::ScratchDir dir;
        desktop::Options options;
        options.recordsFile = (dir / "recordes.ini").string();  // the player's own
        const std::string text = recordedHunt();
        std::uint64_t now = 0;
        desktop::WindowedGame game(
            options, desktop::AssetFiles(GH_ASSETS_OUT), window, renderer,
            desktop::LoopClock{[&] { return now; }, 30,
                               [&](std::uint64_t at) { now = std::max(now, at); }},
            watchOf(text));
        game.start();
        const std::size_t frames = desktop_testing::playedHunt().size();
        for (std::size_t i = 0; i < frames + 30 && game.pass(); ++i) ++now;
        script::Playback::Problem problem{};
        std::string why;
        const script::PlaybackOutcome headless =
            script::playHeadless(*script::Playback::read(text, problem, why));
        const game::Globals& v = game.game().wholeGame().v;
        EXPECT_EQ(game.game().frameNumber(), headless.frames);
        EXPECT_EQ(v.totalghosts, 5) << "the script's records, and its hunt counted";
        EXPECT_EQ(v.ytmin * 6000 + v.ytsec * 100 + v.ytmil,
                  headless.minutes * 6000 + headless.seconds * 100 + headless.hundredths);
        EXPECT_FALSE(std::filesystem::exists(dir / "recordes.ini"));
        EXPECT_TRUE(game.finish());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace
