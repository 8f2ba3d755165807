// `--script FILE --screenshot OUT.png` refuses scripts it cannot read instead of drawing the
// title as if the script had been empty.
#include "app/sdl/screenshot_mode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace {

TEST(ScreenshotMode, AScriptThatIsAFolderOrMissingFailsWithNoPicture) {
    testing_support::ScratchDir dir;
    std::filesystem::create_directory(dir / "scripts");
    struct Case {
        std::string script;
        int status;
    };
    std::ofstream(dir / "ok.sim") << "frames 2\n";
    for (const Case& c : {Case{dir.file("scripts"), 1}, Case{dir.file("missing.sim"), 1},
                          Case{dir.file("ok.sim"), 0}}) {
        desktop::Options options;
        options.script = c.script;
        options.screenshot = dir.file("shot.png");
        std::filesystem::remove(*options.screenshot);
        EXPECT_EQ(desktop::runScreenshot(options, desktop::AssetFiles(GH_ASSETS_OUT)), c.status)
            << c.script;
        EXPECT_EQ(std::filesystem::exists(*options.screenshot), c.status == 0) << c.script;
    }
}

// --reduce-flashing reaches the picture: the shot's flash (0.8 on the frame of the press) is
// painted at a fifth of its opacity, measured on the room's top strip, which nothing else
// changes from one frame to the next.
TEST(ScreenshotMode, ReduceFlashingSoftensTheShotsFlash) {
    testing_support::ScratchDir dir;
    // Play, the debug key to the blaster, the entrance over, then a press that fires.
    const std::string toBlaster = "frames 3\npress 240 540\nframes 1\nrelease\nframes 2\nkey 1\n";
    std::ofstream(dir / "before.sim") << toBlaster << "frames 51\n";
    std::ofstream(dir / "shot.sim") << toBlaster << "frames 50\npress 240 400\nframes 1\n";
    auto strip = [&](const char* script, bool reduce) {
        desktop::Options options;
        options.seed = 3;
        options.script = dir.file(script);
        options.screenshot = dir.file("out.png");
        options.reduceFlashing = reduce;
        EXPECT_EQ(desktop::runScreenshot(options, desktop::AssetFiles(GH_ASSETS_OUT)), 0);
        SDL_Surface* raw = IMG_Load(options.screenshot->c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return 0.0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 60; x < 420; ++x, ++n) {
                const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        SDL_FreeSurface(s);
        return sum / n;
    };
    const double base = strip("before.sim", false);
    const double full = (strip("shot.sim", false) - base) / (255 - base);
    const double reduced = (strip("shot.sim", true) - base) / (255 - base);
    EXPECT_NEAR(full, 0.8, 0.04);
    EXPECT_NEAR(reduced, 0.16, 0.03);
    EXPECT_NEAR(strip("before.sim", true), base, 0.5) << "nothing else changes";
}

}  // namespace
