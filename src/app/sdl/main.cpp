// ghosthunt: the desktop game on SDL2. With --script and --screenshot it plays a simulator
// script offscreen and saves the last frame as a PNG, needing no display.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "app/sdl/desktop_app.h"
#include "app/sdl/font_library.h"
#include "app/sdl/screenshot_mode.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = desktop::parseOptions(args, error);
    if (!options) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::kHelp, stdout);
        std::fputs("\n", stdout);
        std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    const desktop::AssetFiles files(options->assetsDir ? std::filesystem::path(*options->assetsDir)
                                                       : desktop::AssetFiles::besideProgram());
    // A window starts the font library itself, while the window opens.
    if (!options->screenshot) return desktop::runWindowed(*options, files);
    if (!desktop::startFonts()) return 1;
    const int status = desktop::runScreenshot(*options, files);
    TTF_Quit();
    return status;
}
