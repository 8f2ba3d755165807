// The game plays its haptic effects by name: every call in the game's sources names one of
// platform::haptics, and every name has a pattern to play. Read from the sources, so a bare
// number slipped into a call fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/haptic_patterns.h"

namespace {

namespace fs = std::filesystem;

TEST(HapticNames, EveryEffectTheGamePlaysIsNamedAndHasAPattern) {
    const std::regex call(R"re(\bhaptic\(([^)]*)\))re");
    const std::regex named(R"re(platform::haptics::k[A-Za-z]+)re");
    int calls = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(GH_SOURCE_DIR) / "src/game")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            const std::string argument = (*m)[1];
            if (argument == "int effect") continue;  // the one place that plays them
            ++calls;
            EXPECT_TRUE(std::regex_match(argument, named))
                << entry.path().filename() << " plays an effect not by name: " << argument;
        }
    }
    EXPECT_GE(calls, 8);
    for (int effect : {platform::haptics::kContactTick, platform::haptics::kTrapSlam,
                       platform::haptics::kCaptureReward, platform::haptics::kGhostLost,
                       platform::haptics::kGhostLocated, platform::haptics::kTrapThud,
                       platform::haptics::kBallTick, platform::haptics::kStreamKick})
        EXPECT_NE(platform::hapticPattern(effect), nullptr) << effect;
}

}  // namespace
