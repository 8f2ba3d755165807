// The room's backdrop over many frames: kept drawn while it holds (and never shown stale when
// it changes), and its pictures made only while some frame draws them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "desktop/picture_folder.h"
#include "engine/drawlist.h"

namespace {

namespace fs = std::filesystem;

// A room of two frames (red, blue) under a full-screen veil (white at a quarter opacity),
// with a small marker drawn over both.
constexpr const char* kManifest =
    "sprite room 2 480 800 0 0 0 none\n"
    "sprite veil 1 480 800 0 0 0 none\n"
    "sprite marker 1 20 20 10 10 0 none\n";

class BackdropTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<testing_support::PictureFolder>();
        dir_ = pictures_->path();
        // At twice their size, as the build makes them.
        writePicture("room_0", 960, 1600, 0xFF0000FFu);
        writePicture("room_1", 960, 1600, 0xFFFF0000u);
        writePicture("veil", 960, 1600, 0x40FFFFFFu);
        writePicture("marker", 40, 40, 0xFF00FF00u);
    }
    static void TearDownTestSuite() { pictures_.reset(); }
    static void writePicture(const char* name, int w, int h, Uint32 abgr) {
        pictures_->write(name, w, h, [abgr](int, int) { return abgr; });
    }

    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        sprites_ = std::make_unique<desktop::SpriteBank>(renderer_, assets_, files_);
        texts_ = std::make_unique<desktop::TextCache>(renderer_, assets_, files_);
        painter_ = std::make_unique<desktop::DrawRenderer>(renderer_, *sprites_, *texts_);
    }
    void TearDown() override {
        painter_.reset();
        texts_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // One frame: the room (frame `room`, or none), the veil over it, the marker at (x, y).
    void frame(int room, double x = 100, double y = 100) {
        engine::DrawList d;
        if (room >= 0) {
            d.sprite("room", room, 0, 0);
            d.sprite("veil", 0, 0, 0);
        }
        d.sprite("marker", 0, x, y);
        painter_->render(d.ops(), desktop::Letterbox::fit(480, 800));
        SDL_RenderPresent(renderer_);
        sprites_->endFrame();
    }
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + std::size_t(surface_->pitch / 4) * std::size_t(surface_->h)};
    }
    SDL_Color at(int x, int y) const {
        const Uint32 p =
            static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c{};
        SDL_GetRGB(p, surface_->format, &c.r, &c.g, &c.b);
        return c;
    }

    static inline std::unique_ptr<testing_support::PictureFolder> pictures_;
    static inline fs::path dir_;
    engine::Assets assets_ = engine::Assets::parse(kManifest);
    desktop::AssetFiles files_{dir_};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<desktop::SpriteBank> sprites_;
    std::unique_ptr<desktop::TextCache> texts_;
    std::unique_ptr<desktop::DrawRenderer> painter_;
};

TEST_F(BackdropTest, AKeptBackdropShowsTheSamePictureAsOneDrawnAfresh) {
    frame(0);  // drawn as it is: the backdrop has not held yet
    const std::vector<Uint32> fresh = pixels();
    for (int i = 0; i < 3; ++i) frame(0);  // from the kept backdrop
    EXPECT_EQ(pixels(), fresh);
    // Red under a quarter of white, and the marker over it.
    const SDL_Color room = at(300, 500);
    EXPECT_NEAR(room.r, 255, 2);
    EXPECT_NEAR(room.g, 64, 3);
    EXPECT_NEAR(room.b, 64, 3);
    const SDL_Color marker = at(100, 100);
    EXPECT_EQ(marker.g, 255);
    EXPECT_EQ(marker.r, 0);
}

TEST_F(BackdropTest, TheFrameAfterTheRoomChangesShowsTheNewRoom) {
    for (int i = 0; i < 4; ++i) frame(0);
    frame(1);
    const SDL_Color room = at(300, 500);
    EXPECT_NEAR(room.b, 255, 2);
    EXPECT_NEAR(room.r, 64, 3);
    for (int i = 0; i < 3; ++i) frame(1);  // and once kept, still the new one
    EXPECT_NEAR(at(300, 500).b, 255, 2);
    // The marker moved: drawn where it is now, never from the kept backdrop.
    frame(1, 300, 300);
    EXPECT_EQ(at(300, 300).g, 255);
    EXPECT_NEAR(at(100, 100).b, 255, 2);
}

TEST_F(BackdropTest, AFirstFrameAtAnotherScaleThanTheWindowHadIsDrawnAtItsOwn) {
    // The window changed size between the bank's making and the first frame.
    engine::DrawList d;
    d.sprite("marker", 0, 100, 100);
    sprites_->prepare(d.ops(), 0.5);
    const desktop::SpriteBank::Frame f = sprites_->frame("marker", 0);
    ASSERT_NE(f.texture, nullptr);
    EXPECT_EQ(f.place.w, 10);
    EXPECT_EQ(sprites_->missingFrames(), 0);
}

TEST_F(BackdropTest, AnotherSpritesLargePictureNotDrawnGoesWhenANewOneIsMade) {
    frame(0);
    EXPECT_EQ(sprites_->largePicturesHeld(), 2);  // the room's frame 0 and the veil
    // The room's next frame alone: the veil, not drawn, goes; the room's own frame 0 stays
    // (a backdrop's frames come and go as it animates).
    engine::DrawList d;
    d.sprite("room", 1, 0, 0);
    painter_->render(d.ops(), desktop::Letterbox::fit(480, 800));
    sprites_->endFrame();
    EXPECT_EQ(sprites_->largePicturesHeld(), 2);
    // The veil made again when drawn again, and so the room's frame 1, not drawn, goes.
    frame(0);
    EXPECT_EQ(sprites_->largePicturesHeld(), 2);
    EXPECT_NEAR(at(300, 500).r, 255, 2);
    EXPECT_EQ(sprites_->missingFrames(), 0);
}

TEST_F(BackdropTest, ABackdropIsMadeWhileDrawnAndLetGoOnceNoFrameDrawsIt) {
    frame(0);
    EXPECT_EQ(sprites_->largePicturesHeld(), 2);  // the room's frame 0 and the veil
    frame(1);
    EXPECT_EQ(sprites_->largePicturesHeld(), 3);
    for (int i = 0; i < 70; ++i) frame(1);
    EXPECT_EQ(sprites_->largePicturesHeld(), 2) << "the room's frame 0, no longer drawn, is let go";
    for (int i = 0; i < 70; ++i) frame(-1);
    EXPECT_EQ(sprites_->largePicturesHeld(), 0);
    frame(0);  // and made again when it comes back
    EXPECT_EQ(sprites_->largePicturesHeld(), 2);
    EXPECT_NEAR(at(300, 500).r, 255, 2);
    EXPECT_EQ(sprites_->missingFrames(), 0);
}

}  // namespace
