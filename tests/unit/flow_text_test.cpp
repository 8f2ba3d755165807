#include <gtest/gtest.h>

#include "game/flow/text_format.h"
#include "game/flow/title.h"

namespace {

TEST(TitleCaption, RecordFiguresArePaddedWithSpaces) {
    struct Case {
        double min, sec, mil;
        const char* shown;
    } cases[] = {{9, 59, 99, " 9:59:99"},
                 {1, 5, 3, " 1: 5: 3"},
                 {0, 7, 6, " 0: 7: 6"},
                 {12, 30, 45, "12:30:45"},
                 {123, 0, 100, "123: 0:100"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::titleCaption(4, c.min, c.sec, c.mil),
                  std::string("ghosts captured: 4\nrecord: ") + c.shown);
}

TEST(TextFormat, ZeroPaddedAndDecimalFigures) {
    EXPECT_EQ(game::padded(7, 2, '0'), "07");
    EXPECT_EQ(game::padded(61, 2, '0'), "61");
    // Every count the records can hold is shown whole; past any of them the text is bounded.
    EXPECT_EQ(game::padded(9007199254740992.0, 2, ' '), "9007199254740992");
    EXPECT_EQ(game::padded(1e300, 2, ' '), "9000000000000000000");
    EXPECT_EQ(game::padded(-1e300, 2, ' '), "-9000000000000000000");
    EXPECT_EQ(game::decimal(0.126, 2), "0.13");
    EXPECT_EQ(game::decimal(-0.001, 2), "0.00");
    EXPECT_EQ(game::decimal(-0.4, 2), "-0.40");
}

// The clocks of the hunt and of its results: the zero-padded figures in one text.
TEST(TextFormat, ClockTextIsThePaddedFiguresJoined) {
    struct Case {
        double min, sec, hundredths;
        char fill;
        const char* shown;
    } cases[] = {{0, 0, 0, '0', "00:00:00"},
                 {1, 5, 3, '0', "01:05:03"},
                 {12, 59, 99, '0', "12:59:99"},
                 {123, 7, 100, '0', "123:07:100"},
                 {2.9999999999, 0, 0, '0', "03:00:00"},
                 {-1, 0, 0, '0', "-1:00:00"},
                 {9, 8, 7, ' ', " 9: 8: 7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::clockText(c.min, c.sec, c.hundredths, c.fill), c.shown);
        const std::string joined = game::padded(c.min, 2, c.fill) + ":" +
                                   game::padded(c.sec, 2, c.fill) + ":" +
                                   game::padded(c.hundredths, 2, c.fill);
        EXPECT_EQ(joined, c.shown);
    }
    std::string out = "at ";
    game::appendPadded(out, 4, 3, '0');
    EXPECT_EQ(out, "at 004");
}

}  // namespace
