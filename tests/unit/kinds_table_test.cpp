// The kinds table is what the game registers: every row once, with its depth and partners.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalogue.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/ini_store.h"

namespace {

struct Registered {
    platform::EventLog log;
    platform::HeadlessSound sound{log};
    platform::HeadlessHaptics haptics{log};
    platform::HeadlessBanner banner{log};
    platform::MemoryIniStore records;
    game::Game game{game::Ports{sound, haptics, banner, records}, 1, &log};
};

TEST(KindsTable, EveryRowIsRegisteredOnceWithItsDepth) {
    const Registered r;
    const auto& rows = game::kindTable();
    ASSERT_EQ(rows.size(), r.game.kinds().size());
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " has two rows";
        EXPECT_FALSE(row.what.empty()) << row.name;
        const int id = r.game.kindId(row.name);
        ASSERT_GE(id, 0) << row.name;
        EXPECT_EQ(r.game.kinds()[static_cast<std::size_t>(id)].depth, row.depth) << row.name;
    }
}

TEST(KindsTable, TheSearchCursorHearsOfBothHiddenGhosts) {
    const Registered r;
    const auto& cursor = r.game.kinds()[static_cast<std::size_t>(r.game.kindId("pkecursor"))];
    std::set<std::string> partners;
    for (int id : cursor.collidesWithIds)
        partners.insert(std::string(r.game.kinds()[static_cast<std::size_t>(id)].name));
    EXPECT_EQ(partners, (std::set<std::string>{"ghost", "ghost2"}));
}

}  // namespace
