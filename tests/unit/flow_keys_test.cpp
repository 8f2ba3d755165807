#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/keys.h"

namespace {

// Every key the game listens to has one script name, and that name reads back as the key:
// the recorder writes these names and the simulator reads them.
TEST(GameKeys, EveryKeyHasAUniqueNameThatReadsBack) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < game::kKeyCount; ++i) {
        const engine::Key k{static_cast<std::uint8_t>(i)};
        const std::string_view name = game::keyName(k);
        EXPECT_FALSE(name.empty()) << "key " << i;
        EXPECT_TRUE(names.insert(name).second) << "two keys named " << name;
        EXPECT_EQ(game::keyFromName(name), k) << name;
    }
}

TEST(GameKeys, NamesTheGameDoesNotListenToAreRefused) {
    for (const char* name : {"B", "5", "backspace", "q", "", "Num1"})
        EXPECT_FALSE(game::keyFromName(name).has_value()) << name;
}

}  // namespace
