// The press that ends the search, and the tips around it.
#include <gtest/gtest.h>

#include <algorithm>

#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;

// Hunt frame 2 launches a ball whose trail lives on; then a full reading marks the ghost
// on frame 3, while the search tip still shows.
void locateEarly(SearchDriver& d) {
    d.frameAway();
    d.v().medidorpke = 110;
    d.frameAway();
    ASSERT_EQ(d.count("marcadorghost"), 1);
    ASSERT_EQ(d.count("ban_tap"), 1);
    d.game().create("rastroba", 100, 300);
}

TEST(PkeHandOver, APressAnywhereClearsTheSearchAndBringsTheBlaster) {
    SearchDriver d;
    locateEarly(d);
    ASSERT_GE(d.count("rastrobv"), 1);
    const double backdrop = d.v().sorteiobg;
    d.takeEvents();
    d.tap(120, 420);

    for (auto kind :
         {"recycle", "ghost", "ghost2", "pke_asas", "pkebg", "pkebt1", "gerador_pkeballs", "pkebt2",
          "pkebt3", "marcadorghost", "pkecursor", "pkebv", "pkeba", "pkebrilho", "ban_tap"})
        EXPECT_EQ(d.count(kind), 0) << kind;
    for (auto kind :
         {"pkebgdead", "nblaster", "pkeflash", "rastrobv", "rastroba", "ban_ftg", "timer"})
        EXPECT_EQ(d.count(kind), 1) << kind;
    const auto h = d.haptics();
    EXPECT_EQ(std::count(h.begin(), h.end(), 36), 1);
    EXPECT_GE(d.v().medidorpke, 100);

    // The same room stays behind; its overlay fades over ten frames.
    auto room = d.spriteOps("spr_bgassomb");
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room[0]->frame, static_cast<int>(backdrop));
    EXPECT_EQ(d.spriteOps("pkebgdead").size(), 1u);
    d.frames(8);  // the tap took two of the ten frames
    EXPECT_EQ(d.spriteOps("pkebgdead").size(), 1u);
    d.frames(1);
    EXPECT_EQ(d.spriteOps("pkebgdead").size(), 0u);
    EXPECT_EQ(d.spriteOps("spr_bgassomb").size(), 1u);
}

TEST(PkeHandOver, APressWhileNothingIsLocatedOnlyPressesWhatItHits) {
    SearchDriver d;
    d.tap(120, 420);
    EXPECT_EQ(d.count("pkecursor"), 1);
    EXPECT_EQ(d.count("nblaster"), 0);
    d.tap(240, 592);  // on "CHANGE MODE"
    EXPECT_EQ(d.v().pkemodo, 2);
    EXPECT_EQ(d.count("nblaster"), 0);
}

TEST(PkeHandOver, APressOnChangeModeWhileLocatedHandsOverWithoutSwitching) {
    SearchDriver d;
    locateEarly(d);
    d.tap(240, 592);
    EXPECT_EQ(d.count("nblaster"), 1);
    EXPECT_EQ(d.v().pkemodo, 1);
}

TEST(PkeTips, TheSearchTipShowsFortyOneOpaqueFramesThenFadesOverNine) {
    SearchDriver d;  // hunt frame 1 has been drawn
    std::vector<double> seen;
    for (int frame = 1; frame <= 51; ++frame) {
        if (frame > 1) d.frameAway();
        const auto ops = d.spriteOps("ban_ftg");
        if (ops.empty()) break;
        seen.push_back(ops[0]->alpha);
    }
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(std::count(seen.begin(), seen.begin() + 41, 1.0), 41);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(seen[41 + static_cast<std::size_t>(k)], 0.9 - 0.1 * k, 1e-9);
    EXPECT_EQ(d.count("ban_ftg"), 0);
}

TEST(PkeTips, TouchingTheLocatedTipClosesItThatFrameAndHandsOver) {
    SearchDriver d;
    locateEarly(d);
    d.tap(240, 325);  // on the tip itself
    EXPECT_EQ(d.count("ban_tap"), 0);
    EXPECT_TRUE(d.spriteOps("ban_tap").empty());
    EXPECT_EQ(d.count("nblaster"), 1);
}

}  // namespace
