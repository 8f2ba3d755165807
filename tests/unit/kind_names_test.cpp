// The game names kinds by type wherever it can; where a kind is still named as text (a room's
// placed entities, a kind's collision partners), the name must be a registered kind. This
// reads the game's sources, so a mistyped name fails here rather than in the one phase that
// happens to create that entity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/ini_store.h"

namespace {

namespace fs = std::filesystem;

struct TextName {
    std::string name, where;
};

// The game's kinds as registered, before it boots: a bad name must not stop the reading.
struct Registered {
    platform::EventLog log;
    platform::HeadlessSound sound{log, engine::Assets::builtIn()};
    platform::HeadlessHaptics haptics{log};
    platform::HeadlessBanner banner{log};
    platform::MemoryIniStore records;
    game::Game game{game::Ports{sound, haptics, banner, records}, 1, &log};
};

std::vector<TextName> kindNamesWrittenAsText() {
    // A look-up by name, a placement row {"kind", x, y}, or a partner list of a registration.
    const std::regex lookUp(
        R"re(\b(create|destroyAll|first|exists|count|overlapping|requireKind)\((?:[^()"]*,\s*)?"(\w+)")re");
    const std::regex placement(R"re(\{\s*"(\w+)"\s*,\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*\})re");
    const std::regex partners(R"re(registerKind<\w+>\([^;]*?\{([^}]*)\}\s*\))re");
    const std::regex quoted(R"re("(\w+)")re");
    std::vector<TextName> found;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(GH_SOURCE_DIR) / "src/game")) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string where = fs::relative(entry.path(), GH_SOURCE_DIR).string();
        for (std::sregex_iterator m(source.begin(), source.end(), lookUp), end; m != end; ++m)
            found.push_back({(*m)[2], where});
        for (std::sregex_iterator m(source.begin(), source.end(), placement), end; m != end; ++m)
            found.push_back({(*m)[1], where});
        for (std::sregex_iterator m(source.begin(), source.end(), partners), end; m != end; ++m) {
            const std::string list = (*m)[1];
            for (std::sregex_iterator q(list.begin(), list.end(), quoted); q != end; ++q)
                found.push_back({(*q)[1], where});
        }
    }
    return found;
}

TEST(KindNames, EveryKindNameTheGameWritesAsTextIsRegistered) {
    const Registered r;
    const auto names = kindNamesWrittenAsText();
    // The title's five placed entities, the hunt's controller and the cursor's two partners at
    // least: fewer means the reading above no longer sees the sources.
    EXPECT_GE(names.size(), 8u);
    for (const auto& n : names)
        EXPECT_GE(r.game.kindId(n.name), 0) << n.where << " names an unknown kind: " << n.name;
}

TEST(KindNames, TheSourceReadingCatchesAMistypedName) {
    // The reading itself, on text as the game writes it.
    const std::regex placement(R"re(\{\s*"(\w+)"\s*,\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*\})re");
    const std::string line = R"({{"logo", 240, 290}, {"btplya", 240, 540}})";
    std::set<std::string> seen;
    for (std::sregex_iterator m(line.begin(), line.end(), placement), end; m != end; ++m)
        seen.insert((*m)[1]);
    EXPECT_EQ(seen, (std::set<std::string>{"logo", "btplya"}));
    const Registered r;
    EXPECT_LT(r.game.kindId("btplya"), 0);
}

}  // namespace
