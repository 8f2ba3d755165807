// Pictures blended straight onto the software renderer's window give the pixels SDL's own
// blitter gives, wherever they land: whole, clipped by the window's edges, or by the bars
// around the play area.
#include "app/sdl/pixel_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/screenshot_mode.h"
#include "desktop/picture_folder.h"
#include "engine/drawlist.h"

namespace {

namespace fs = std::filesystem;

SDL_Surface* filled(int w, int h, Uint32 format, const std::vector<Uint32>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                pixels[static_cast<std::size_t>(y * w + x)];
    return s;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// A picture w x h with alpha y in row y and random colours, and a random screen under it.
std::pair<std::vector<Uint32>, std::vector<Uint32>> everyAlpha(int w, int h, std::mt19937& random) {
    std::vector<Uint32> from(static_cast<std::size_t>(w * h)), onto(from.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            from[i] = (static_cast<Uint32>(y) << 24) | (random() & 0xFFFFFF);
            onto[i] = random();
        }
    return {from, onto};
}

// Every alpha, over source and screen channels spread across their range, in rows of widths
// that leave every remainder of four pixels.
TEST(PixelBlend, GivesWhatSdlsBlitterGives) {
    std::mt19937 random(7);
    for (const int w : {1, 2, 3, 4, 5, 7, 8, 13, 256}) {
        const int h = 256;  // one alpha a row
        auto [from, onto] = everyAlpha(w, h, random);
        SDL_Surface* source = filled(w, h, SDL_PIXELFORMAT_ARGB8888, from);
        SDL_Surface* bySdl = filled(w, h, SDL_PIXELFORMAT_RGB888, onto);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(source, nullptr, bySdl, nullptr), 0) << SDL_GetError();
        desktop::blendOver(from.data(), w * 4, onto.data(), w * 4, w, h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint32 sdl =
                    static_cast<const Uint32*>(bySdl->pixels)[y * (bySdl->pitch / 4) + x];
                if (sdl != onto[static_cast<std::size_t>(y * w + x)] && differing++ < 3)
                    ADD_FAILURE() << "width " << w << ", alpha " << y << ": SDL gives " << std::hex
                                  << sdl << ", the blend "
                                  << onto[static_cast<std::size_t>(y * w + x)];
            }
        EXPECT_EQ(differing, 0) << "width " << w;
        SDL_FreeSurface(source);
        SDL_FreeSurface(bySdl);
    }
}

// A fade given to the blend gives the pixels of the same picture with the fade built into its
// opacity (rounded to the nearest), as the faded copies of a large picture hold it.
TEST(PixelBlend, AFadeIsThePictureWithTheFadeBuiltIn) {
    std::mt19937 random(11);
    const int w = 13, h = 256;  // one alpha a row, a width that leaves a remainder of four
    const auto [from, onto] = everyAlpha(w, h, random);
    for (const Uint8 fade : {Uint8{1}, Uint8{77}, Uint8{128}, Uint8{254}}) {
        std::vector<Uint32> built(from.size()), byCopy = onto, byFade = onto;
        for (std::size_t i = 0; i < from.size(); ++i)
            built[i] = (from[i] & 0xFFFFFF) | (((from[i] >> 24) * fade + 127) / 255) << 24;
        desktop::blendOver(built.data(), w * 4, byCopy.data(), w * 4, w, h);
        desktop::blendOver(from.data(), w * 4, byFade.data(), w * 4, w, h, fade);
        EXPECT_EQ(byFade, byCopy) << "fade " << int(fade);
    }
}

// A faded fill gives what SDL's software renderer gives filling with blending: every opacity,
// colours across their range, over every level of every channel, in rows of widths that leave
// every remainder of four pixels.
TEST(PixelBlend, AFadedFillGivesWhatSdlsFillGives) {
    std::mt19937 random(13);
    for (const int w : {1, 3, 4, 6, 256}) {
        const int h = 256;
        std::vector<Uint32> onto(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                onto[static_cast<std::size_t>(y * w + x)] =
                    (random() & 0xFF000000u) | static_cast<Uint32>(y) << 16 |
                    static_cast<Uint32>((x * 37 + y) % 256) << 8 | static_cast<Uint32>(255 - y);
        for (int alpha = 0; alpha < 255; ++alpha) {
            const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                              static_cast<Uint8>(alpha * 7 % 256), static_cast<Uint8>(alpha)};
            SDL_Surface* bySdl = filled(w, h, SDL_PIXELFORMAT_RGB888, onto);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            const SDL_Rect all{0, 0, w, h};
            SDL_RenderFillRect(renderer, &all);
            SDL_RenderFlush(renderer);
            std::vector<Uint32> ours = onto;
            desktop::fillOver(ours.data(), w * 4, w, h, c);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Uint32 sdl = pixelAt(bySdl, x, y) & 0xFFFFFF,
                                 fill = ours[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF;
                    if (sdl != fill && differing++ < 3)
                        ADD_FAILURE() << "width " << w << ", alpha " << alpha << ": SDL gives "
                                      << std::hex << sdl << ", the fill " << fill;
                }
            EXPECT_EQ(differing, 0) << "width " << w << ", alpha " << alpha;
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(bySdl);
        }
    }
}

// A soft-edged glow (opacity falling off from its middle, every level of it somewhere) large
// enough to be copied whole, drawn in a window beside the same frame drawn into a picture.
class WindowBlendTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<testing_support::PictureFolder>();
        dir_ = pictures_->path();
        // At twice its size, as the build makes it.
        const int side = 400;
        std::vector<Uint32> glow(static_cast<std::size_t>(side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int d = std::abs(x - side / 2) + std::abs(y - side / 2);
                const Uint32 a = d >= 255 ? 0 : 255 - static_cast<Uint32>(d);
                glow[static_cast<std::size_t>(y * side + x)] =
                    (a << 24) | (static_cast<Uint32>(x % 256) << 16) |
                    (static_cast<Uint32>(y % 256) << 8) | 0x40;
            }
        pictures_->write("glow", filled(side, side, SDL_PIXELFORMAT_ARGB8888, glow));
        // A whole-screen wash with every opacity in it, and a clear margin at its foot.
        std::vector<Uint32> wash(static_cast<std::size_t>(960 * 1600));
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < 960; ++x)
                wash[static_cast<std::size_t>(y * 960 + x)] =
                    (static_cast<Uint32>((x + y) % 256) << 24) |
                    (static_cast<Uint32>(y % 256) << 16) | (static_cast<Uint32>(x % 256) << 8);
        pictures_->write("wash", filled(960, 1600, SDL_PIXELFORMAT_ARGB8888, wash));
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    // The frame drawn by SDL's software renderer in a window of w x h pixels, as the screen
    // shows it; null (with the failure reported) where it cannot be drawn.
    SDL_Surface* drawnInAWindow(const engine::DrawList& d, int w, int h) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_Window* window = SDL_CreateWindow("blend", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        SDL_Surface* shown = nullptr;
        if (!renderer) {
            ADD_FAILURE() << SDL_GetError();
        } else if (SDL_GetWindowSurface(window)->format->format != SDL_PIXELFORMAT_RGB888) {
            // The screen's pixels are what pictures are blended straight onto.
            ADD_FAILURE() << "the window's pixels are not RGB888";
        } else {
            shown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
            desktop::SpriteBank sprites(renderer, assets_, desktop::AssetFiles(dir_));
            desktop::TextCache texts(renderer, assets_, desktop::AssetFiles(dir_));
            desktop::DrawRenderer painter(renderer, sprites, texts);
            painter.render(d.ops(), desktop::Letterbox::fit(w, h));
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shown->pixels,
                                     shown->pitch) != 0) {
                ADD_FAILURE() << SDL_GetError();
                SDL_FreeSurface(shown);
                shown = nullptr;
            }
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        return shown;
    }

    static inline std::unique_ptr<testing_support::PictureFolder> pictures_;
    static inline fs::path dir_;
    engine::Assets assets_ = engine::Assets::parse(
        "sprite glow 1 200 200 100 100 0 none\n"
        "sprite wash 1 480 800 0 0 0 none\n");
};

TEST_F(WindowBlendTest, AGlowInTheWindowIsTheGlowInAPicture) {
    // As the game sets up SDL's software renderer: its window presents as plain images.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        const char* what;
        int width, height;  // the window's, in pixels
        double x, y;        // the glow's middle, in play units
        double washed = 0;  // the whole-screen wash over it all, at this opacity
        double angle = 0;   // the glow turned, and tinted and faded
    };
    for (const Case& c :
         {Case{"whole", 480, 800, 240, 300}, Case{"past the left edge", 480, 800, 40, 300},
          Case{"past the bottom corner", 480, 800, 430, 760},
          Case{"into the bars beside the play area", 640, 800, 20, 400},
          Case{"into the bars above and below", 480, 1000, 240, 30},
          Case{"under a fading wash", 480, 800, 240, 300, 0.7},
          Case{"under a fading wash, with bars", 640, 800, 240, 300, 0.3},
          Case{"turned", 480, 800, 240, 300, 0, 33},
          Case{"turned past the edge", 480, 800, 10, 700, 0, 140},
          Case{"turned, with bars", 640, 800, 30, 400, 0, 75}}) {
        SCOPED_TRACE(c.what);
        engine::DrawList d;
        d.setColour(0x204060);
        d.rect(0, 0, 480, 800, true);
        d.setColour(engine::kWhite);
        if (c.angle != 0)
            d.sprite("glow", 0, c.x, c.y, 1, 1, c.angle, 0xC0E0FF, 0.8);
        else
            d.sprite("glow", 0, c.x, c.y);
        if (c.washed > 0) d.sprite("wash", 0, 0, 0, 1, 1, 0, engine::kWhite, c.washed);
        SDL_Surface* picture = desktop::renderOffscreen(d.ops(), assets_, desktop::AssetFiles(dir_),
                                                        c.width, c.height, {});
        ASSERT_NE(picture, nullptr);
        SDL_Surface* shown = drawnInAWindow(d, c.width, c.height);
        ASSERT_NE(shown, nullptr);
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Uint32 a = pixelAt(picture, x, y), b = pixelAt(shown, x, y);
                differing += (a & 0xFFFFFF) != (b & 0xFFFFFF);
            }
        EXPECT_EQ(differing, 0);
        // And it was drawn at all: the glow's middle is its own colour, not the room's.
        const desktop::Letterbox box = desktop::Letterbox::fit(c.width, c.height);
        const int mx = static_cast<int>(box.toOutputX(c.x)),
                  my = static_cast<int>(box.toOutputY(c.y));
        EXPECT_NE(
            static_cast<const Uint32*>(shown->pixels)[my * (shown->pitch / 4) + mx] & 0xFFFFFF,
            0x604020u);
        SDL_FreeSurface(shown);
        SDL_FreeSurface(picture);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The same glow stretched, mirrored, tinted and faded, between pixels: sampled straight onto
// the window (nearest, at each pixel's centre) it shows as SDL's triangles show it in a
// picture, within a level or two where the two take neighbouring texels.
TEST_F(WindowBlendTest, AStretchedOrTintedGlowInTheWindowLooksAsInAPicture) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        const char* what;
        double x, y, xscale, yscale;
        engine::Colour colour = engine::kWhite;
        double alpha = 1;
        int width = 480, height = 800;
    };
    for (const Case& c :
         {Case{"stretched", 240.3, 300.6, 1.7, 1.3}, Case{"shrunk", 100.5, 600.25, 0.45, 0.6},
          Case{"mirrored", 240, 300, -1, 1},
          Case{"upside down and stretched", 200.7, 400.2, 1.2, -1.5},
          Case{"tinted and faded", 240.4, 300.8, 1, 1, 0x40C0FF, 0.55},
          Case{"halved, past the right edge", 455.2, 90.6, 0.5, 0.5},
          Case{"into the bars", 15.5, 400.5, 1.5, 1.5, engine::kWhite, 1, 640, 800}}) {
        SCOPED_TRACE(c.what);
        engine::DrawList d;
        d.setColour(0x204060);
        d.rect(0, 0, 480, 800, true);
        d.setColour(c.colour);
        d.sprite("glow", 0, c.x, c.y, c.xscale, c.yscale, 0, c.colour, c.alpha);
        SDL_Surface* picture = desktop::renderOffscreen(d.ops(), assets_, desktop::AssetFiles(dir_),
                                                        c.width, c.height, {});
        ASSERT_NE(picture, nullptr);
        SDL_Surface* shown = drawnInAWindow(d, c.width, c.height);
        ASSERT_NE(shown, nullptr);
        long total = 0, drawn = 0, far = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Uint32 a = pixelAt(picture, x, y), b = pixelAt(shown, x, y);
                drawn += (a & 0xFFFFFF) != 0x604020;
                int px = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int diff = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                              static_cast<int>((b >> shift) & 0xFF));
                    total += diff;
                    px = std::max(px, diff);
                }
                far += px > 8;
            }
        // The two may take neighbouring texels, which on this picture (made at twice the size,
        // its colours wrapping round every 256 texels) can be far apart, but only along its
        // edges and seams.
        EXPECT_GT(drawn, 0) << "the glow was drawn at all";
        EXPECT_LT(static_cast<double>(far), 0.05 * static_cast<double>(drawn));
        EXPECT_LT(static_cast<double>(total) / (3.0 * c.width * c.height), 0.2);
        SDL_FreeSurface(shown);
        SDL_FreeSurface(picture);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
