// `--script FILE --screenshot OUT.png` refuses scripts it cannot read instead of drawing the
// title as if the script had been empty.
#include "app/sdl/screenshot_mode.h"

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

}  // namespace
