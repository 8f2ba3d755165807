#pragma once
// A fresh folder of test pictures for the desktop's drawing tests, with SDL_image and SDL_ttf
// started for as long as it lives: sprites/NAME.png written as the build writes them (PNG).
// One a test suite, made in SetUpTestSuite and let go in TearDownTestSuite.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace testing_support {

class PictureFolder {
  public:
    PictureFolder() {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        std::filesystem::create_directories(path() / "sprites");
    }
    ~PictureFolder() {
        TTF_Quit();
        IMG_Quit();
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return scratch_.path(); }

    // sprites/NAME.png from `picture`, which is freed.
    void write(const char* name, SDL_Surface* picture) const {
        IMG_SavePNG(picture, (path() / "sprites" / (std::string(name) + ".png")).string().c_str());
        SDL_FreeSurface(picture);
    }
    // sprites/NAME.png of w x h pixels, each abgr(x, y) (SDL_PIXELFORMAT_ABGR8888).
    template <class F>
    void write(const char* name, int w, int h, F abgr) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = abgr(x, y);
        write(name, s);
    }

  private:
    ScratchDir scratch_;
};

}  // namespace testing_support
