// On SDL's software renderer the window keeps its pixels from one present to the next, and a
// frame puts the room's backdrop back only where the last one drew over it: every frame of a
// whole hunt must look exactly as the same frame drawn whole.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "app/sim/simulator.h"
#include "desktop/played_hunt.h"

namespace {

// A window with SDL's software renderer and the game's own pictures, as the game sets it up.
struct Window {
    Window(int w, int h) {
        window = SDL_CreateWindow("held", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer) return;
        sprites = std::make_unique<desktop::SpriteBank>(renderer, engine::Assets::builtIn(), files);
        texts = std::make_unique<desktop::TextCache>(renderer, engine::Assets::builtIn(), files);
        painter = std::make_unique<desktop::DrawRenderer>(renderer, *sprites, *texts);
    }
    ~Window() {
        painter.reset();
        texts.reset();
        sprites.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    void draw(const std::vector<engine::DrawOp>& ops) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        painter->render(ops, desktop::Letterbox::fit(w, h));
        SDL_RenderPresent(renderer);
    }
    const SDL_Surface* screen() const { return SDL_GetWindowSurface(window); }

    desktop::AssetFiles files{GH_ASSETS_OUT};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<desktop::SpriteBank> sprites;
    std::unique_ptr<desktop::TextCache> texts;
    std::unique_ptr<desktop::DrawRenderer> painter;
};

// The pixels that differ between two windows' screens of one size (their colours alone).
int differing(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return a->w * a->h;
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) +
                                                         std::ptrdiff_t(y) * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) +
                                                         std::ptrdiff_t(y) * b->pitch);
        for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
    }
    return n;
}

class HeldScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        // The software renderer's window as the game has it: plain images, no OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    void TearDown() override {
        TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(HeldScreenTest, EveryFrameOfAHuntIsTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        int width, height;
        int resizeAt = -1;  // the frame at which the window takes the other size
        int otherWidth = 0, otherHeight = 0;
    };
    for (const Case& c :
         {Case{"at the play area's own size", 480, 800}, Case{"at twice it", 960, 1600},
          Case{"with bars beside it, then a size without", 640, 800, 300, 480, 800},
          Case{"with bars above and below", 480, 1000}}) {
        SCOPED_TRACE(c.what);
        Window held(c.width, c.height), whole(c.width, c.height);
        ASSERT_NE(held.painter, nullptr) << SDL_GetError();
        ASSERT_NE(whole.painter, nullptr) << SDL_GetError();
        ASSERT_EQ(held.screen()->format->format, SDL_PIXELFORMAT_RGB888);
        sim::Simulator game({1, std::nullopt});
        int frame = 0, wrong = 0;
        for (const engine::FrameInput& in : desktop_testing::playedHunt()) {
            if (frame == c.resizeAt) {
                SDL_SetWindowSize(held.window, c.otherWidth, c.otherHeight);
                SDL_SetWindowSize(whole.window, c.otherWidth, c.otherHeight);
                SDL_PumpEvents();  // the renderers learn of the new size
            }
            game.game().frame(in);
            const auto& ops = game.game().draw().ops();
            held.draw(ops);
            whole.painter->redrawWhole();
            whole.draw(ops);
            const int d = differing(held.screen(), whole.screen());
            if (d && wrong++ < 5)
                ADD_FAILURE() << "frame " << frame << ": " << d << " pixels differ";
            ++frame;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(whole.painter->framesFromHeldScreen(), 0);
        // Most frames really did begin from the last one's pixels.
        EXPECT_GT(held.painter->framesFromHeldScreen(), frame / 2);
    }
}

TEST_F(HeldScreenTest, AWindowDrawnOnByOthersIsDrawnWholeWhenTold) {
    Window held(480, 800), whole(480, 800);
    ASSERT_NE(held.painter, nullptr) << SDL_GetError();
    sim::Simulator game({1, std::nullopt});
    int frame = 0;
    for (const engine::FrameInput& in : desktop_testing::playedHunt()) {
        game.game().frame(in);
        const auto& ops = game.game().draw().ops();
        if (frame % 50 == 25) {
            // Something else fills the window between two frames.
            SDL_SetRenderDrawColor(held.renderer, 255, 0, 255, 255);
            SDL_RenderClear(held.renderer);
            SDL_RenderPresent(held.renderer);
            held.painter->redrawWhole();
        }
        held.draw(ops);
        whole.painter->redrawWhole();
        whole.draw(ops);
        ASSERT_EQ(differing(held.screen(), whole.screen()), 0) << "frame " << frame;
        ++frame;
    }
}

}  // namespace
