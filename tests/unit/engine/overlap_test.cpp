#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

const char* const kTestManifest =
    "sprite boxy 1 20 20 10 10 0 box -10 -10 10 10\n"
    "sprite roundy 1 20 20 10 10 0 circle 5\n"
    "sprite skewed 1 20 20 0 0 0 box 0 -10 40 10\n";

struct Boxy : engine::Entity {
    static constexpr std::string_view kName = "boxy";
};
struct Roundy : engine::Entity {
    static constexpr std::string_view kName = "roundy";
};
struct Skewed : engine::Entity {
    static constexpr std::string_view kName = "skewed";
};

class Overlap : public ::testing::Test {
  protected:
    void SetUp() override {
        w.registerKind<Boxy>();
        w.registerKind<Roundy>();
        w.registerKind<Skewed>();
        w.defineRoom({"r", {}, {}});
        w.start("r");
    }
    engine::Assets assets = engine::Assets::parse(kTestManifest);
    engine::World w{assets};
};

TEST_F(Overlap, BoxesCirclesAndScale) {
    auto* box = w.create<Boxy>(100, 100);
    auto* circle = w.create<Roundy>(116, 100);
    EXPECT_FALSE(engine::overlaps(*box, *circle));  // 16 apart: box edge 10 + radius 5
    circle->x = 114;
    EXPECT_TRUE(engine::overlaps(*box, *circle));
    circle->x = 120;
    box->xscale = 1.5;  // the box now reaches 115
    EXPECT_TRUE(engine::overlaps(*box, *circle));
    // A corner is rounded off for circles.
    circle->x = 114;
    circle->y = 114;
    box->xscale = 1;
    EXPECT_FALSE(engine::overlaps(*box, *circle));
}

TEST_F(Overlap, NegativeScaleStillGivesAProperBox) {
    auto* e = w.create<Skewed>(0, 0);
    e->xscale = -0.5;
    const auto b = e->bbox();
    EXPECT_DOUBLE_EQ(b.left, -20);
    EXPECT_DOUBLE_EQ(b.right, 0);
    EXPECT_LT(b.top, b.bottom);
}

TEST_F(Overlap, MaskScaleCanBeKeptApartFromThePicture) {
    auto* e = w.create<Boxy>(0, 0);
    e->xscale = -3;
    e->maskFollowsImageScale = false;
    e->maskXscale = e->maskYscale = 0.5;
    const auto b = e->bbox();
    EXPECT_DOUBLE_EQ(b.left, -5);
    EXPECT_DOUBLE_EQ(b.right, 5);
}

TEST_F(Overlap, PressOnAnEntityUsesItsMask) {
    auto* box = w.create<Boxy>(100, 100);
    EXPECT_TRUE(box->containsPoint(110, 90));
    EXPECT_FALSE(box->containsPoint(111, 100));
}

TEST(Manifest, MalformedLinesAreReportedNotGuessed) {
    const auto a =
        engine::Assets::parse("sprite x 1 2\nsprite y 1 2 2 1 1 0 oval\nsound s 3 once\n");
    EXPECT_EQ(a.errors().size(), 2u);
    EXPECT_EQ(a.sprite("x"), nullptr);
    ASSERT_NE(a.sound("s"), nullptr);
    EXPECT_EQ(a.sound("s")->lengthFrames, 3);
}

TEST(Manifest, WordsSplitAtSpacesTabsAndLineEndsOfEitherKind) {
    const auto a = engine::Assets::parse(
        "  # comment\r\n\tsprite a 2 10\t10 5 5 0.5 none\r\n\n"
        "font f file.ttf 12 # trailing note\nsound s 3 loop");
    EXPECT_TRUE(a.errors().empty());
    ASSERT_NE(a.sprite("a"), nullptr);
    EXPECT_EQ(a.sprite("a")->frames, 2);
    EXPECT_EQ(a.sprite("a")->animSpeed, 0.5);
    ASSERT_NE(a.font("f"), nullptr);
    EXPECT_EQ(a.font("f")->pointSize, 12);
    ASSERT_NE(a.sound("s"), nullptr);
    EXPECT_TRUE(a.sound("s")->loop);

    const auto b = engine::Assets::parse("\n\r\nsprite z 1 1e 1 0 0 0 none\n");
    ASSERT_EQ(b.errors().size(), 1u);
    EXPECT_EQ(b.errors()[0], "manifest line 3: sprite fields must be numbers");
}

TEST(Manifest, TheBuiltInManifestIsClean) {
    EXPECT_TRUE(engine::Assets::builtIn().errors().empty());
}

}  // namespace
