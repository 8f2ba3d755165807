// Drawing on SDL's OpenGL renderer, on the system's own OpenGL (Mesa's llvmpipe where there is
// no GPU): the opaque backdrop copied onto the window as a blit, shapes drawn in the pictures'
// run, each showing the picture SDL's software renderer shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/screenshot_mode.h"
#include "desktop/picture_folder.h"
#include "engine/drawlist.h"

namespace {

namespace fs = std::filesystem;

// A room whose every pixel differs from its neighbours' (so a picture shifted or turned upside
// down by a row shows), a veil (white at a quarter opacity), a small opaque marker and a small
// glow (white at half opacity).
constexpr const char* kManifest =
    "sprite room 1 480 800 0 0 0 none\n"
    "sprite veil 1 480 800 0 0 0 none\n"
    "sprite marker 1 20 20 10 10 0 none\n"
    "sprite glow 1 20 20 10 10 0 none\n";

// The room's colour at a pixel of the play area. The pictures are made at twice their size,
// as the build makes them, in blocks of two by two, so the play area's pixel is one block.
Uint32 roomAbgr(int x, int y) {
    return 0xFF000000u | Uint32((x * 7 + y) & 0xFF) << 16 | Uint32(y & 0xFF) << 8 |
           Uint32((x + (y >> 8) * 64) & 0xFF);
}

class GlDrawingTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<testing_support::PictureFolder>();
        dir_ = pictures_->path();
        pictures_->write("room_0", 960, 1600, [](int x, int y) { return roomAbgr(x / 2, y / 2); });
        pictures_->write("veil", 960, 1600, [](int, int) { return 0x40FFFFFFu; });
        pictures_->write("marker", 40, 40, [](int, int) { return 0xFF00FF00u; });
        pictures_->write("glow", 40, 40, [](int, int) { return 0x80FFFFFFu; });
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // As the game in a window is tested only outside the sanitizers.
        GTEST_SKIP() << "the system's OpenGL keeps allocations at exit that the leak checker "
                        "would report as the game's";
#endif
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        close();
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A window of w x h pixels with SDL's OpenGL renderer, and the game's drawing on it.
    void open(int w, int h) {
        close();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window_ = SDL_CreateWindow("gl", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_NE(renderer_, nullptr) << "no OpenGL renderer: " << SDL_GetError();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        ASSERT_STREQ(info.name, "opengl");
        sprites_ = std::make_unique<desktop::SpriteBank>(renderer_, assets_, files_);
        texts_ = std::make_unique<desktop::TextCache>(renderer_, assets_, files_);
        painter_ = std::make_unique<desktop::DrawRenderer>(renderer_, *sprites_, *texts_);
        w_ = w, h_ = h;
    }
    void close() {
        painter_.reset();
        texts_.reset();
        sprites_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
    }

    // Draws the list as the game's frame, and reads back the window's pixels (RGB888).
    std::vector<Uint32> draw(const engine::DrawList& d) {
        painter_->render(d.ops(), desktop::Letterbox::fit(w_, h_));
        std::vector<Uint32> shown(std::size_t(w_) * std::size_t(h_));
        EXPECT_EQ(
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), w_ * 4),
            0)
            << SDL_GetError();
        SDL_RenderPresent(renderer_);
        return shown;
    }
    // The same list drawn by SDL's software renderer into a picture of the window's size.
    std::vector<Uint32> drawnBySoftware(const engine::DrawList& d) const {
        SDL_Surface* s = desktop::renderOffscreen(d.ops(), assets_, files_, w_, h_);
        EXPECT_NE(s, nullptr);
        std::vector<Uint32> shown;
        if (!s) return shown;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              std::ptrdiff_t(y) * s->pitch);
            shown.insert(shown.end(), row, row + s->w);
        }
        SDL_FreeSurface(s);
        return shown;
    }

    static inline std::unique_ptr<testing_support::PictureFolder> pictures_;
    static inline fs::path dir_;
    engine::Assets assets_ = engine::Assets::parse(kManifest);
    desktop::AssetFiles files_{dir_};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<desktop::SpriteBank> sprites_;
    std::unique_ptr<desktop::TextCache> texts_;
    std::unique_ptr<desktop::DrawRenderer> painter_;
    int w_ = 0, h_ = 0;
};

// Pixels that differ by more than `by` in any channel, with the first one's place.
testing::AssertionResult samePicture(const std::vector<Uint32>& a, const std::vector<Uint32>& b,
                                     int w, int by = 0) {
    if (a.size() != b.size()) return testing::AssertionFailure() << "sizes differ";
    int differ = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > by) {
                if (differ++ == 0) first = i;
                break;
            }
    if (differ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differ << " pixels differ, the first at " << first % std::size_t(w) << ","
           << first / std::size_t(w) << ": " << std::hex << (a[first] & 0xFFFFFF) << " against "
           << (b[first] & 0xFFFFFF);
}

// Within `by` of `rgb` in each channel.
testing::AssertionResult near(Uint32 shown, Uint32 rgb, int by) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((shown >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > by)
            return testing::AssertionFailure()
                   << std::hex << shown << " shown, " << rgb << " expected";
    return testing::AssertionSuccess();
}

TEST_F(GlDrawingTest, TheBackdropIsBlittedWhereItBelongsPixelForPixel) {
    // The window's own size, and with bars beside and above the play area.
    const struct { int w, h; } windows[] = {{480, 800}, {600, 800}, {480, 1000}};
    for (const auto& window : windows) {
        SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
        open(window.w, window.h);
        engine::DrawList d;
        d.sprite("room", 0, 0, 0);
        const int before = painter_->geometryCalls();
        const std::vector<Uint32> shown = draw(d);
        EXPECT_EQ(painter_->geometryCalls(), before) << "copied by SDL, not blitted";
        EXPECT_TRUE(samePicture(shown, drawnBySoftware(d), window.w));
        // The room's own pixels, the right way up, at the play area's corner.
        const int left = (window.w - 480) / 2, top = (window.h - 800) / 2;
        for (const auto& [x, y] : {std::pair{0, 0}, {479, 0}, {0, 799}, {123, 456}, {479, 799}}) {
            const Uint32 abgr = roomAbgr(x, y);
            const Uint32 rgb = (abgr & 0xFF) << 16 | (abgr & 0xFF00) | (abgr >> 16 & 0xFF);
            // (Within a step: the bank makes the picture at the window's size, filtered.)
            EXPECT_TRUE(
                near(shown[std::size_t(top + y) * std::size_t(window.w) + std::size_t(left + x)],
                     rgb, 1))
                << "at " << x << "," << y;
        }
    }
}

TEST_F(GlDrawingTest, AKeptBackdropIsBlittedTheRightWayUp) {
    // The room under the veil, kept drawn once it has held: drawn into a texture of its own,
    // then that texture blitted onto the window, frame after frame.
    open(480, 1000);
    engine::DrawList d;
    d.sprite("room", 0, 0, 0);
    d.sprite("veil", 0, 0, 0);
    d.sprite("marker", 0, 100, 100);
    const std::vector<Uint32> fresh = draw(d);
    std::vector<Uint32> kept;
    for (int i = 0; i < 3; ++i) kept = draw(d);
    EXPECT_TRUE(samePicture(kept, fresh, 480));
    // The veil blended by OpenGL's sums, not the software renderer's: within a few steps.
    EXPECT_TRUE(samePicture(kept, drawnBySoftware(d), 480, 8));
}

TEST_F(GlDrawingTest, ShapesBetweenPicturesStayInTheirRunInTheirOwnColours) {
    open(480, 800);
    // Opaque shapes between opaque pictures (drawn unblended), a translucent one between
    // translucent pictures.
    engine::DrawList d;
    d.sprite("marker", 0, 40, 40);
    d.setColour(0xFF0000);  // blue (the game's colours are blue, green, red from the top)
    d.rect(100, 100, 300, 200, true);
    d.setColour(0x00FFFF);
    d.circle(240, 600, 50);
    d.line(20, 700, 460, 700, 6);
    d.setColour(0xFFFFFF);
    d.sprite("marker", 0, 440, 40);
    d.sprite("glow", 0, 40, 440);
    d.setColour(0x0000FF);
    d.setAlpha(0.5);
    d.rect(100, 300, 300, 400, true);
    d.setAlpha(1);
    d.setColour(0xFFFFFF);
    d.sprite("glow", 0, 440, 440);
    const int before = painter_->geometryCalls();
    const std::vector<Uint32> shown = draw(d);
    EXPECT_EQ(painter_->geometryCalls() - before, 2) << "the shapes broke the pictures' runs";
    auto at = [&](int x, int y) { return shown[std::size_t(y) * 480 + std::size_t(x)] & 0xFFFFFF; };
    EXPECT_EQ(at(200, 150), 0x0000FFu);  // the opaque rectangle, exactly its colour
    EXPECT_EQ(at(240, 700), 0xFFFF00u);  // the line
    EXPECT_EQ(at(240, 550), 0xFFFF00u);  // the ring's top
    EXPECT_EQ(at(40, 40), 0x00FF00u);    // the markers
    EXPECT_EQ(at(440, 40), 0x00FF00u);
    // Red at half opacity over black, white at half opacity over black.
    EXPECT_TRUE(near(at(200, 350), 0x800000u, 1));
    EXPECT_TRUE(near(at(40, 440), 0x808080u, 1));
    EXPECT_TRUE(near(at(440, 440), 0x808080u, 1));
}

}  // namespace
