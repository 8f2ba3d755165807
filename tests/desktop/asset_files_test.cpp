#include "app/sdl/asset_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/sim/simulator.h"
#include "desktop/played_hunt.h"
#include "engine/assets.h"
#include "support/scratch_dir.h"

namespace {

const engine::Assets& manifest() { return engine::Assets::builtIn(); }
desktop::AssetFiles built() { return desktop::AssetFiles(GH_ASSETS_OUT); }

TEST(BuiltAssets, EverySpriteFrameOfTheManifestHasAPicture) {
    std::set<std::string> missing;
    for (const engine::SpriteInfo& s : manifest().sprites())
        for (int k = 0; k < s.frames; ++k)
            if (!built().spriteFrame(s, k))
                missing.insert(s.frames > 1 ? s.name + "_" + std::to_string(k) : s.name);
    std::string list;
    for (const auto& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << "no built picture for:" << list
                                 << " (assets/sprites/NAME.svg or NAME_k.svg)";
}

TEST(BuiltAssets, EverySoundAndFontOfTheManifestIsBuilt) {
    for (const engine::SoundInfo& s : manifest().sounds())
        EXPECT_TRUE(std::filesystem::is_regular_file(built().sound(s))) << s.name;
    for (const engine::FontInfo& f : manifest().fonts())
        EXPECT_TRUE(std::filesystem::is_regular_file(built().font(f))) << f.name;
}

// The game may draw a picture by a name the manifest does not know (a kind's own name, say);
// a whole hunt with every phase shows which names it really draws.
TEST(BuiltAssets, EverySpriteAndFontTheGameDrawsThroughAHuntIsBuilt) {
    sim::Simulator simulator({1, std::nullopt});
    std::set<std::string> sprites, fonts;
    for (const engine::FrameInput& in : desktop_testing::playedHunt()) {
        simulator.game().frame(in);
        for (const engine::DrawOp& op : simulator.game().draw().ops()) {
            if (op.kind == engine::DrawOp::Kind::Sprite) sprites.emplace(op.sprite);
            if (op.kind == engine::DrawOp::Kind::Text) fonts.emplace(op.font);
        }
    }
    EXPECT_FALSE(sprites.empty());
    for (const std::string& name : sprites) {
        const engine::SpriteInfo* info = manifest().sprite(name);
        ASSERT_NE(info, nullptr) << "the game draws '" << name << "', absent from the manifest";
        for (int k = 0; k < info->frames; ++k)
            EXPECT_TRUE(built().spriteFrame(*info, k)) << name << " frame " << k;
    }
    for (const std::string& name : fonts) {
        const engine::FontInfo* info = manifest().font(name);
        ASSERT_NE(info, nullptr) << "the game writes in '" << name << "', absent from the manifest";
        EXPECT_TRUE(std::filesystem::is_regular_file(built().font(*info))) << name;
    }
}

TEST(BuiltAssets, AOneFramePictureMayCarryAFrameNumber) {
    const testing_support::ScratchDir scratch;
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "sprites");
    { std::ofstream(dir / "sprites" / "solo_0.png") << "x"; }
    engine::SpriteInfo solo;
    solo.name = "solo";
    const desktop::AssetFiles files(dir);
    ASSERT_TRUE(files.spriteFrame(solo, 0));
    EXPECT_EQ(files.spriteFrame(solo, 0)->filename(), "solo_0.png");
    solo.frames = 2;
    EXPECT_FALSE(files.spriteFrame(solo, 1));
}

// A window at most the play area's own size takes the pictures made at that size; a larger
// one, or a picture the build made only large, takes the large ones.
TEST(BuiltAssets, TheWindowsScaleChoosesThePictureSize) {
    const testing_support::ScratchDir scratch;
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "sprites");
    std::filesystem::create_directories(dir / "sprites-1x");
    for (const char* file : {"both.png", "large.png"}) std::ofstream(dir / "sprites" / file) << "x";
    { std::ofstream(dir / "sprites-1x" / "both.png") << "x"; }
    engine::SpriteInfo both, large;
    both.name = "both";
    large.name = "large";
    const desktop::AssetFiles files(dir);
    const struct {
        const engine::SpriteInfo& sprite;
        double scale;
        const char* folder;
    } cases[] = {{both, 1, "sprites-1x"},
                 {both, 0.6, "sprites-1x"},
                 {both, 1.5, "sprites"},
                 {both, 2, "sprites"},
                 {large, 1, "sprites"}};
    for (const auto& c : cases) {
        const auto p = files.spriteFrameFor(c.sprite, 0, c.scale);
        ASSERT_TRUE(p) << c.sprite.name << " at " << c.scale;
        EXPECT_EQ(p->parent_path().filename(), c.folder) << c.sprite.name << " at " << c.scale;
    }
}

}  // namespace
