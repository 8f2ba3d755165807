#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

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
    using G = game::Globals;
    struct Case {
        const char* name;
        double G::*global;
        double changedTo, afterRunStart;
    };
    const Case cases[] = {
        {"ligarsom", &G::ligarsom, 0, 0},
        {"vibracaoativar", &G::vibracaoativar, 0, 0},
        {"besttime", &G::besttime, 900, 900},
        {"btmil", &G::btmil, 3, 3},
        {"btsec", &G::btsec, 4, 4},
        {"btmin", &G::btmin, 5, 5},
        {"totalghosts", &G::totalghosts, 6, 6},
        {"medidorpke", &G::medidorpke, 77, 0},
        {"gtled", &G::gtled, 30, 0},
        {"dicas", &G::dicas, 0, 1},
        {"raio1", &G::raio1, 66, 50},
        {"yourtime", &G::yourtime, 1234, 0},
    };
    engine::Rng rng(7);
    G v;
    v.boot(rng);
    for (const auto& c : cases) v.*c.global = c.changedTo;
    v.runStart(rng);
    for (const auto& c : cases) EXPECT_EQ(v.*c.global, c.afterRunStart) << c.name;
    EXPECT_GE(v.sorteiobg, 0);
    EXPECT_LE(v.sorteiobg, 2);
}

}  // namespace

namespace {

// The record column: the five numbers kept between runs, in the order a save writes them.
TEST(GlobalsTable, TheRecordColumnNamesTheFileKeysInTheirOrder) {
    std::vector<std::string_view> keys;
    for (const auto& r : game::kRecordInfo) keys.push_back(r.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"besttimeini", "rbtmil", "rbtsec", "rbtmin",
                                                   "totalghosts"}));
    game::Globals v;
    v.setRecords(game::Records{900, 3, 4, 5, 6});
    EXPECT_EQ(v.besttime, 900);
    EXPECT_EQ(v.btmin, 5);
    EXPECT_EQ(v.records(), (game::Records{900, 3, 4, 5, 6}));
}

// The title's reset: the record time and its figures go back to their defaults, the count stays.
TEST(GlobalsTable, ResettingTheBestTimeKeepsTheCount) {
    game::Globals v;
    v.setRecords(game::Records{900, 3, 4, 5, 6});
    v.resetBestTime();
    EXPECT_EQ(v.records(), (game::Records{16200, 99, 59, 9, 6}));
}

}  // namespace
