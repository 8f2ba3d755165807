// ghosthunt: the desktop game on SDL2. With --script and --screenshot it plays a simulator
// script offscreen and saves the last frame as a PNG, needing no display.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "app/sdl/desktop_app.h"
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
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ghosthunt: cannot start the font library: %s\n", SDL_GetError());
        return 1;
    }
    const int status = options->screenshot ? desktop::runScreenshot(*options, files)
                                           : desktop::runWindowed(*options, files);
    TTF_Quit();
    return status;
}
