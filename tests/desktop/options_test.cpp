#include "app/sdl/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto o = desktop::parseOptions(
        {"--seed", "42", "--records", "r.ini", "--tilt-keys", "--record", "p.sim", "--assets", "a"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->recordsFile, "r.ini");
    EXPECT_TRUE(o->tiltKeys);
    EXPECT_EQ(o->record, "p.sim");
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
          Case{{"--seed", "12abc"}, "--seed needs a whole number"},
          Case{{"--script", "s.sim"}, "go together"},
          Case{{"--script", "s", "--screenshot", "o", "--scale", "0"}, "--scale needs a number"}}) {
        std::string error;
        EXPECT_FALSE(desktop::parseOptions(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
