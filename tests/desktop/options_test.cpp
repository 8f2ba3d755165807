#include "app/sdl/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto o = desktop::parseOptions(
        {"--seed", "42", "--records", "r.ini", "--tilt-keys", "--record", "p.sim", "--assets", "a",
         "--debug-keys", "--fullscreen", "--frame-log", "f.log", "--reduce-flashing"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->recordsFile, "r.ini");
    EXPECT_TRUE(o->tiltKeys);
    EXPECT_EQ(o->record, "p.sim");
    EXPECT_TRUE(o->debugKeys);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->frameLog, "f.log");
    EXPECT_TRUE(o->reduceFlashing);
}

TEST(Options, ThePlayersGameHasNoDebugKeysNorFullscreenUntilAskedFor) {
    std::string error;
    const auto o = desktop::parseOptions({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->debugKeys);
    EXPECT_FALSE(o->fullscreen);
    EXPECT_FALSE(o->tiltKeys);
    EXPECT_FALSE(o->reduceFlashing) << "the flash is the game's own until a player asks for less";
}

// --help names every option the game reads and says what the keys do.
TEST(Options, HelpListsEveryOptionAndTheKeys) {
    std::string error;
    const auto o = desktop::parseOptions({"--help"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    const std::string help = desktop::kHelp;
    for (const char* said :
         {"--fullscreen", "--tilt-keys", "--debug-keys", "--records", "--seed", "--record ",
          "--frame-log", "--assets", "--script", "--screenshot", "--scale", "--reduce-flashing",
          "F11", "Alt+Enter", "Backspace", "Up and Down", "0.65"})
        EXPECT_NE(help.find(said), std::string::npos) << said;
}

TEST(Options, RefusesWhatItCannotUseAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option --bogus"},
          Case{{"--tilt-keys", "--bogus"}, "unknown option --bogus"},
          Case{{"--seed"}, "--seed needs a value"},
          Case{{"--frame-log"}, "--frame-log needs a value"},
          Case{{"--seed", "12abc"}, "--seed needs a whole number"},
          Case{{"--script", "s.sim"}, "go together"}, Case{{"--replay"}, "--replay needs a value"},
          Case{{"--replay", "r.sim", "--records", "mine.ini"}, "--replay plays the script's own"},
          Case{{"--replay", "r.sim", "--record", "again.sim"}, "--replay plays the script's own"},
          Case{{"--script", "s", "--screenshot", "o", "--scale", "0"}, "--scale needs a number"},
          // A picture under one pixel wide is no picture: refused here, not by the PNG writer.
          Case{{"--script", "s", "--screenshot", "o", "--scale", "0.001"}, "a pixel wide"},
          Case{{"--script", "s", "--screenshot", "o", "--scale", "1e-300"}, "a pixel wide"}}) {
        std::string error;
        EXPECT_FALSE(desktop::parseOptions(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
