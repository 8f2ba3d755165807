#include <gtest/gtest.h>

#include <set>

#include "engine/rng.h"
#include "game/globals.h"

namespace {

TEST(GlobalsTable, ThirtyTwoGlobalsEachNamedOnceAndExplained) {
    std::set<std::string_view> names;
    for (const auto& g : game::kGlobalInfo) {
        EXPECT_TRUE(names.insert(g.name).second) << g.name;
        EXPECT_FALSE(g.gloss.empty()) << g.name;
    }
    EXPECT_EQ(names.size(), 32u);
    int dumped = 0;
    game::Globals{}.each([&](std::string_view name, double) {
        EXPECT_EQ(name, game::kGlobalInfo[static_cast<std::size_t>(dumped)].name);
        ++dumped;
    });
    EXPECT_EQ(dumped, 32);
}

// The run start sets every global a hunt owns and leaves the switches and the records alone.
TEST(GlobalsTable, TheRunStartKeepsSwitchesAndRecordsAndResetsTheRest) {
    engine::Rng rng(7);
    game::Globals v;
    v.boot(rng);
    v.ligarsom = 0;
    v.vibracaoativar = 0;
    v.besttime = 900;
    v.btmil = 3;
    v.btsec = 4;
    v.btmin = 5;
    v.totalghosts = 6;
    v.medidorpke = 77;
    v.gtled = 30;
    v.dicas = 0;
    v.runStart(rng);
    EXPECT_EQ(v.ligarsom, 0);
    EXPECT_EQ(v.vibracaoativar, 0);
    EXPECT_EQ(v.besttime, 900);
    EXPECT_EQ(v.btmil, 3);
    EXPECT_EQ(v.btsec, 4);
    EXPECT_EQ(v.btmin, 5);
    EXPECT_EQ(v.totalghosts, 6);
    EXPECT_EQ(v.medidorpke, 0);
    EXPECT_EQ(v.gtled, 0);
    EXPECT_EQ(v.dicas, 1);
    EXPECT_GE(v.sorteiobg, 0);
    EXPECT_LE(v.sorteiobg, 2);
}

}  // namespace
