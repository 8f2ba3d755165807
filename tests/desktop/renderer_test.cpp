#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sdl/letterbox.h"
#include "app/sdl/screenshot_mode.h"
#include "app/sdl/sprite_bank.h"
#include "app/shared/presentation.h"
#include "desktop/picture_folder.h"
#include "engine/drawlist.h"

namespace {

namespace fs = std::filesystem;

// Test pictures with known pixels: `probe` is red on its left half and green on its right,
// its origin at the middle of its left edge; `white` is plain white; `veil` is white at half
// opacity; `dot` is clear but for a white square off its middle, up and right of its origin
// (units 20..30 across, 10..20 down).
constexpr const char* kManifest =
    "sprite probe 1 40 20 0 10 0 none\n"
    "sprite white 1 20 20 0 0 0 none\n"
    "sprite veil 1 20 20 0 0 0 none\n"
    "sprite dot 1 40 40 20 20 0 none\n"
    "font font_caption DejaVuSans-Bold.ttf 24\n";

class RendererTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<testing_support::PictureFolder>();
        dir_ = pictures_->path();
        fs::create_directories(dir_ / "fonts");
        fs::copy_file(fs::path(GH_ASSETS_OUT) / "fonts" / "DejaVuSans-Bold.ttf",
                      dir_ / "fonts" / "DejaVuSans-Bold.ttf", fs::copy_options::overwrite_existing);
        // Pictures are made at twice their size, as the build makes them.
        pictures_->write("probe", 80, 40,
                         [](int x, int) { return x < 40 ? 0xFF0000FFu : 0xFF00FF00u; });
        pictures_->write("white", 40, 40, [](int, int) { return 0xFFFFFFFFu; });
        pictures_->write("veil", 40, 40, [](int, int) { return 0x80FFFFFFu; });
        pictures_->write("dot", 80, 80, [](int x, int y) {
            return x >= 40 && x < 60 && y >= 20 && y < 40 ? 0xFFFFFFFFu : 0x00FFFFFFu;
        });
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    void render(const engine::DrawList& list, int w = 480, int h = 800,
                const frontend::Presentation& how = {}) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ =
            desktop::renderOffscreen(list.ops(), assets_, desktop::AssetFiles(dir_), w, h, how);
        ASSERT_NE(surface_, nullptr);
    }
    SDL_Color at(int x, int y) const {
        Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c{};
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void TearDown() override {
        if (surface_) SDL_FreeSurface(surface_);
    }

    static inline std::unique_ptr<testing_support::PictureFolder> pictures_;
    static inline fs::path dir_;
    engine::Assets assets_ = engine::Assets::parse(kManifest);
    SDL_Surface* surface_ = nullptr;
};

// A colour within a small tolerance of the expected one (edges are filtered).
testing::AssertionResult isRgb(SDL_Color c, int r, int g, int b) {
    if (std::abs(c.r - r) <= 24 && std::abs(c.g - g) <= 24 && std::abs(c.b - b) <= 24)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                       << "), expected rgb(" << r << "," << g << "," << b << ")";
}

TEST_F(RendererTest, PicturesReadBeforeTheWindowOpensShowAsTheBanksOwn) {
    engine::DrawList d;
    d.sprite("probe", 0, 100, 100);
    d.sprite("dot", 0, 300, 300);
    d.sprite("veil", 0, 200, 500);
    d.sprite("white", 0, 50, 600);
    auto pixels = [&] {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return std::vector<Uint32>(p, p + std::size_t(surface_->pitch / 4) * surface_->h);
    };
    render(d);
    const std::vector<Uint32> own = pixels();
    const desktop::AssetFiles files(dir_);
    // Read for the window's size: taken up by the bank.
    desktop::SpriteBank::readAhead(assets_, files, desktop::Letterbox::fit(480, 800).scale);
    EXPECT_TRUE(desktop::SpriteBank::readAheadWaiting());
    render(d);
    EXPECT_FALSE(desktop::SpriteBank::readAheadWaiting());
    EXPECT_EQ(pixels(), own);
    // Read for another size: let go, and the window's own made.
    desktop::SpriteBank::readAhead(assets_, files, 2.5);
    render(d);
    EXPECT_FALSE(desktop::SpriteBank::readAheadWaiting());
    EXPECT_EQ(pixels(), own);
    // Told which sprites the first frame draws, only theirs are read before it is shown; the
    // frame is the same whether that was all it draws, a part, or names the manifest lacks.
    using Names = std::vector<std::string>;
    for (const Names& foreseen : {Names{"probe", "dot", "veil", "white"}, Names{"probe"},
                                  Names{"dot", "veil"}, Names{"nothing-such"}, Names{}}) {
        desktop::SpriteBank::readAhead(assets_, files, desktop::Letterbox::fit(480, 800).scale,
                                       [foreseen] { return foreseen; });
        render(d);
        EXPECT_FALSE(desktop::SpriteBank::readAheadWaiting());
        EXPECT_EQ(pixels(), own) << foreseen.size() << " sprites foreseen";
    }
}

TEST_F(RendererTest, ColoursAreBlueGreenRedFromTheTopByte) {
    engine::DrawList d;
    d.setColour(engine::kBlue);
    d.rect(10, 10, 60, 60, true);
    d.setColour(engine::kRed);
    d.rect(70, 10, 120, 60, true);
    render(d);
    EXPECT_TRUE(isRgb(at(35, 35), 0, 0, 255));
    EXPECT_TRUE(isRgb(at(95, 35), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(65, 35), 0, 0, 0));
}

TEST_F(RendererTest, SpritesAreTintedAndPlacedByTheirOrigin) {
    engine::DrawList d;
    d.sprite("white", 0, 100, 100, 1, 1, 0, engine::kRed);
    d.sprite("probe", 0, 200, 150);
    render(d);
    EXPECT_TRUE(isRgb(at(110, 110), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(98, 110), 0, 0, 0));
    // Origin at the left edge's middle: the picture spans x 200..240, y 140..160.
    EXPECT_TRUE(isRgb(at(205, 150), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(235, 150), 0, 255, 0));
    EXPECT_TRUE(isRgb(at(205, 137), 0, 0, 0));
}

TEST_F(RendererTest, ANegativeScaleMirrorsAboutTheOrigin) {
    engine::DrawList d;
    d.sprite("probe", 0, 200, 100, -1, 1);
    render(d);
    // Mirrored, the picture extends left of its origin, its red half now on the right.
    EXPECT_TRUE(isRgb(at(195, 100), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(165, 100), 0, 255, 0));
    EXPECT_TRUE(isRgb(at(215, 100), 0, 0, 0));
}

TEST_F(RendererTest, AnglesTurnCounterClockwiseAboutTheOrigin) {
    engine::DrawList d;
    d.sprite("probe", 0, 300, 300, 1, 1, 90);
    render(d);
    // Turned to 90 degrees the picture points up the screen from its origin.
    EXPECT_TRUE(isRgb(at(300, 290), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(300, 270), 0, 255, 0));
    EXPECT_TRUE(isRgb(at(300, 310), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(320, 300), 0, 0, 0));
}

// At any angle the picture turns about its origin: along its axis red, then green; beside the
// axis, beyond half its height, nothing.
TEST_F(RendererTest, ATurnedPictureStaysOnItsAxisAtAnyAngle) {
    for (double angle : {30.0, 135.0, 250.0, 333.0}) {
        engine::DrawList d;
        d.sprite("probe", 0, 240, 400, 1, 1, angle);
        render(d);
        const double rad = angle * 3.14159265358979 / 180;
        const double ax = std::cos(rad), ay = -std::sin(rad);  // up the screen for 90
        auto along = [&](double t, double side) {
            return at(static_cast<int>(std::lround(240 + t * ax - side * ay)),
                      static_cast<int>(std::lround(400 + t * ay + side * ax)));
        };
        EXPECT_TRUE(isRgb(along(10, 0), 255, 0, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(32, 0), 0, 255, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(32, 6), 0, 255, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(32, -6), 0, 255, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(20, 13), 0, 0, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(20, -13), 0, 0, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(44, 0), 0, 0, 0)) << "angle " << angle;
        EXPECT_TRUE(isRgb(along(-4, 0), 0, 0, 0)) << "angle " << angle;
    }
}

// A turned picture drawn large (as the blaster is) is sampled into a picture of its own on the
// software renderer: it lands where a small one would, mirrored, tinted and faded alike, and a
// part of it off the play area is left off.
TEST_F(RendererTest, ALargeTurnedPictureIsPlacedTintedAndFadedAsASmallOneIs) {
    struct Case {
        double x, angle, xscale;
        engine::Colour tint;
        double alpha;
        SDL_Color red, green;  // its two halves as seen over the blue ground
    };
    const Case cases[] = {
        {240, 30, 4, engine::kWhite, 1, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {240, 135, 4, engine::kWhite, 1, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {240, 250, -4, engine::kWhite, 1, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {240, 333, 4, engine::kWhite, 0.5, {128, 0, 128, 255}, {0, 128, 128, 255}},
        {240, 90, 4, engine::kRed, 1, {255, 0, 0, 255}, {0, 0, 0, 255}},
        {20, 170, 4, engine::kWhite, 1, {255, 0, 0, 255}, {0, 255, 0, 255}},  // half off
    };
    for (const Case& c : cases) {
        engine::DrawList d;
        d.setColour(engine::kBlue);
        d.rect(0, 0, 480, 800, true);
        d.sprite("probe", 0, c.x, 400, c.xscale, 4, c.angle, c.tint, c.alpha);
        d.sprite("probe", 0, -500, 400, 4, 4, 45);  // wholly off the play area: nothing
        render(d);
        const double rad = c.angle * 3.14159265358979 / 180;
        const double dir = c.xscale < 0 ? -1 : 1;  // mirrored, it reaches the other way
        const double ax = dir * std::cos(rad), ay = -dir * std::sin(rad);
        auto check = [&](double t, double side, SDL_Color want) {
            const int x = static_cast<int>(std::lround(c.x + t * ax - side * ay));
            const int y = static_cast<int>(std::lround(400 + t * ay + side * ax));
            if (x < 0 || x >= 480) return;
            EXPECT_TRUE(isRgb(at(x, y), want.r, want.g, want.b))
                << "angle " << c.angle << " at " << t << "," << side;
        };
        const SDL_Color ground{0, 0, 255, 255};
        check(40, 0, c.red);
        check(128, 0, c.green);
        check(128, 24, c.green);
        check(128, -24, c.green);
        check(80, 52, ground);
        check(80, -52, ground);
        check(176, 0, ground);
        check(-16, 0, ground);
    }
    EXPECT_TRUE(isRgb(at(5, 100), 0, 0, 255));  // the picture off the play area left it be
}

// The pages keep a picture without its clear margins; drawn, the rest of it is where it was,
// however the picture is placed: upright, mirrored, scaled, turned, large and turned.
TEST_F(RendererTest, APictureWithClearMarginsIsDrawnWhereItsPartsBelong) {
    struct Case {
        double xscale, yscale, angle;
    };
    for (const Case c : {Case{1, 1, 0}, Case{-1, 1, 0}, Case{1, -2, 0}, Case{1, 1, 90},
                         Case{4, 4, 30}, Case{-4, 4, 200}}) {
        engine::DrawList d;
        d.sprite("dot", 0, 240, 400, c.xscale, c.yscale, c.angle);
        render(d);
        const double rad = c.angle * 3.14159265358979 / 180;
        auto seen = [&](double lx, double ly) {  // a point of the picture, from its origin
            const double x = lx * c.xscale, y = ly * c.yscale;
            return at(static_cast<int>(std::lround(240 + x * std::cos(rad) + y * std::sin(rad))),
                      static_cast<int>(std::lround(400 - x * std::sin(rad) + y * std::cos(rad))));
        };
        EXPECT_TRUE(isRgb(seen(5, -5), 255, 255, 255)) << "angle " << c.angle;
        EXPECT_TRUE(isRgb(seen(-5, 5), 0, 0, 0)) << "angle " << c.angle;
        EXPECT_TRUE(isRgb(seen(5, 5), 0, 0, 0)) << "angle " << c.angle;
        EXPECT_TRUE(isRgb(seen(-5, -5), 0, 0, 0)) << "angle " << c.angle;
    }
}

TEST_F(RendererTest, AnOpaquePictureStillBlendsWhenFadedOrTurned) {
    engine::DrawList d;
    d.sprite("probe", 0, 100, 100);  // red under the faded white below
    d.sprite("white", 0, 100, 90, 1, 1, 0, engine::kWhite, 0.5);
    d.sprite("probe", 0, 300, 300);  // red and green under the turned white below
    d.sprite("white", 0, 320, 300, 1, 1, 45);
    render(d);
    EXPECT_TRUE(isRgb(at(105, 100), 255, 128, 128));
    // The turned square's corners are clear, so what lay under them still shows.
    EXPECT_TRUE(isRgb(at(302, 300), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(335, 300), 255, 255, 255));
}

// A picture's own opacity and its fade multiply, however large it is drawn (a whole-screen
// fade is drawn from a copy with the fade built in).
TEST_F(RendererTest, AFadedPictureWithItsOwnOpacityBlendsByBoth) {
    engine::DrawList d;
    d.setColour(engine::kRed);
    d.rect(0, 0, 480, 800, true);
    d.sprite("veil", 0, 0, 0, 24, 40, 0, engine::kWhite, 0.5);    // the whole play area
    d.sprite("veil", 0, 100, 100, 1, 1, 0, engine::kWhite, 0.5);  // small, faded as it is
    render(d);
    EXPECT_TRUE(isRgb(at(240, 400), 255, 64, 64));
    EXPECT_TRUE(isRgb(at(110, 110), 255, 112, 112));
}

// A window twice the play area's size draws everything twice as large, from pictures made at
// that size.
TEST_F(RendererTest, PicturesFollowTheWindowsScale) {
    engine::DrawList d;
    d.sprite("probe", 0, 200, 150);
    render(d, 960, 1600);
    EXPECT_TRUE(isRgb(at(410, 300), 255, 0, 0));
    EXPECT_TRUE(isRgb(at(470, 300), 0, 255, 0));
    EXPECT_TRUE(isRgb(at(410, 274), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(485, 300), 0, 0, 0));
}

TEST_F(RendererTest, ABentLineHasNoNotchAtItsJoint) {
    engine::DrawList d;
    d.setColour(engine::kWhite);
    d.line(100, 500, 200, 500, 20);
    d.line(200, 500, 200, 600, 20);
    render(d);
    EXPECT_TRUE(isRgb(at(150, 500), 255, 255, 255));
    EXPECT_TRUE(isRgb(at(200, 550), 255, 255, 255));
    // The outer corner of the bend, outside both straight pieces.
    EXPECT_TRUE(isRgb(at(206, 494), 255, 255, 255));
    EXPECT_TRUE(isRgb(at(150, 515), 0, 0, 0));
}

// The stream is drawn as curves of fifty short joined lines: the whole curve is one even band,
// with no gap or bulge along it.
TEST_F(RendererTest, ACurveOfJoinedLinesIsOneEvenBand) {
    engine::DrawList d;
    d.setColour(engine::kWhite);
    const double cx = 240, cy = 600, r = 200, pi = 3.14159265358979;
    auto point = [&](double t) {
        return std::pair{cx + r * std::cos(pi * t), cy - r * std::sin(pi * t)};
    };
    for (int i = 0; i < 50; ++i) {
        const auto [x1, y1] = point(i / 50.0);
        const auto [x2, y2] = point((i + 1) / 50.0);
        d.line(x1, y1, x2, y2, 6);
    }
    render(d);
    for (int k = 1; k < 50; k += 3) {
        const double t = (k + 0.5) / 50.0, nx = std::cos(pi * t), ny = -std::sin(pi * t);
        auto sample = [&](double off) {
            return at(static_cast<int>(std::lround(cx + (r + off) * nx)),
                      static_cast<int>(std::lround(cy + (r + off) * ny)));
        };
        EXPECT_TRUE(isRgb(sample(0), 255, 255, 255)) << "piece " << k;
        EXPECT_TRUE(isRgb(sample(1), 255, 255, 255)) << "piece " << k;
        EXPECT_TRUE(isRgb(sample(-1), 255, 255, 255)) << "piece " << k;
        EXPECT_TRUE(isRgb(sample(5), 0, 0, 0)) << "piece " << k;
        EXPECT_TRUE(isRgb(sample(-5), 0, 0, 0)) << "piece " << k;
    }
}

// One text in several colours and opacities in one frame: each shows in its own (the software
// renderer keeps a text's picture per colour).
TEST_F(RendererTest, OneTextInTwoColoursShowsEachInItsOwn) {
    engine::DrawList d;
    d.setFont("font_caption");
    d.setColour(engine::kRed);
    d.text(120, 200, "HHHH");
    d.setColour(engine::kBlue);
    d.text(360, 200, "HHHH");
    d.setAlpha(0.5);
    d.text(360, 500, "HHHH");
    d.setColour(engine::kRed);
    d.text(120, 500, "HHHH");
    render(d);
    // The brightest pixel about each text's point: the stroke of an H at full coverage.
    auto brightest = [&](int cx, int cy) {
        SDL_Color best{0, 0, 0, 255};
        for (int y = cy - 12; y <= cy + 12; ++y)
            for (int x = cx - 40; x <= cx + 40; ++x)
                if (const SDL_Color c = at(x, y); c.r + c.g + c.b > best.r + best.g + best.b)
                    best = c;
        return best;
    };
    EXPECT_TRUE(isRgb(brightest(120, 200), 255, 0, 0));
    EXPECT_TRUE(isRgb(brightest(360, 200), 0, 0, 255));
    EXPECT_TRUE(isRgb(brightest(360, 500), 0, 0, 128));
    EXPECT_TRUE(isRgb(brightest(120, 500), 128, 0, 0));
}

// More texts in one frame than the first text page holds: the page grows as the frame goes, and
// every text still shows, in its own colour (each colour is a picture of its own on the
// software renderer, so these are sixteen).
TEST_F(RendererTest, MoreTextsThanTheFirstPageHoldsAllShowInTheirColours) {
    struct Placed {
        int x, y, r, g, b;
    };
    std::vector<Placed> texts;
    for (int k = 0; k < 16; ++k)
        texts.push_back({k % 2 ? 360 : 120, 50 + (k / 2) * 95, k % 2 ? 255 : 40 + k * 12,
                         k % 4 < 2 ? 255 : 0, 255 - k * 15});
    engine::DrawList d;
    d.setFont("font_caption");
    for (const Placed& t : texts) {
        d.setColour(t.b << 16 | t.g << 8 | t.r);
        d.text(t.x, t.y, "HHHHHHHH");
    }
    render(d);
    for (const Placed& t : texts) {
        SDL_Color best{0, 0, 0, 255};
        for (int y = t.y - 12; y <= t.y + 12; ++y)
            for (int x = t.x - 80; x <= t.x + 80; ++x)
                if (const SDL_Color c = at(x, y); c.r + c.g + c.b > best.r + best.g + best.b)
                    best = c;
        EXPECT_TRUE(isRgb(best, t.r, t.g, t.b)) << "the text at " << t.x << "," << t.y;
    }
}

TEST_F(RendererTest, TextIsCentredOnItsPointLineByLine) {
    engine::DrawList d;
    d.setColour(engine::kWhite);
    d.setFont("font_caption");
    d.text(240, 400, "HH\nHHHHHH");
    render(d);
    // The lit pixels of each line, found row by row around the point.
    auto span = [&](int y0, int y1, int& left, int& right, int& top, int& bottom) {
        left = 480, right = -1, top = 800, bottom = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 100; x < 380; ++x)
                if (at(x, y).r > 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
    };
    int l1, r1, t1, b1, l2, r2, t2, b2;
    span(340, 400, l1, r1, t1, b1);
    span(400, 460, l2, r2, t2, b2);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_NEAR((l1 + r1) / 2.0, 240, 3);
    EXPECT_NEAR((l2 + r2) / 2.0, 240, 3);
    EXPECT_GT(r2 - l2, 2 * (r1 - l1));
    EXPECT_NEAR((t1 + b2) / 2.0, 400, 4);  // the block is centred vertically
}

TEST_F(RendererTest, TheLetterboxKeepsThePlayAreaInProportion) {
    engine::DrawList d;
    d.setColour(engine::kWhite);
    d.rect(0, 0, 480, 800, true);
    render(d, 960, 800);  // a wide window: bars left and right
    EXPECT_TRUE(isRgb(at(100, 400), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(860, 400), 0, 0, 0));
    EXPECT_TRUE(isRgb(at(480, 400), 255, 255, 255));
    EXPECT_TRUE(isRgb(at(245, 5), 255, 255, 255));
}

// The shot's flash (white over the whole play area) is painted at a fifth of its opacity
// when the player asks for less flashing (--reduce-flashing), as it is otherwise; nothing
// else drawn see-through changes.
TEST_F(RendererTest, ReducedFlashingPaintsTheFullScreenFlashAtAFifthOfItsOpacity) {
    const struct {
        bool reduce;
        int flash;  // over black: 0.8 of white, or a fifth of that
        int patch;  // over the patch, itself 0.8 of white and never softened
    } cases[] = {{false, 204, 245}, {true, 41, 212}};
    for (const auto& c : cases) {
        engine::DrawList d;
        d.setColour(engine::kWhite);
        d.setAlpha(0.8);
        d.rect(200, 700, 280, 780, true);
        d.rect(0, 0, 480, 800, true);
        render(d, 480, 800, frontend::Presentation{c.reduce});
        EXPECT_TRUE(isRgb(at(240, 300), c.flash, c.flash, c.flash)) << "reduce " << c.reduce;
        EXPECT_TRUE(isRgb(at(240, 740), c.patch, c.patch, c.patch)) << "reduce " << c.reduce;
    }
}

TEST_F(RendererTest, AMissingPictureShowsAPlaceholderRatherThanNothing) {
    const engine::Assets withGap = engine::Assets::parse("sprite absent 1 40 40 0 0 0 none\n");
    engine::DrawList d;
    d.sprite("absent", 0, 10, 10);
    SDL_Surface* s =
        desktop::renderOffscreen(d.ops(), withGap, desktop::AssetFiles(dir_), 480, 800);
    ASSERT_NE(s, nullptr);
    int lit = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x) {
            SDL_Color c{};
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r,
                        &c.g, &c.b, &c.a);
            lit += c.r > 100 && c.b > 100;
        }
    SDL_FreeSurface(s);
    EXPECT_GT(lit, 200);
}

}  // namespace
