// What the records read as when the file holds something other than a clean save.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "game/records.h"
#include "platform/ini_store.h"

namespace {

using game::Records;
using namespace std::string_literals;

struct ContentsCase {
    std::string name;
    std::string text;
    Records expected;
};

// Names only: some of the texts are a megabyte long.
void PrintTo(const ContentsCase& c, std::ostream* os) { *os << c.name; }

Records with(double besttime, double btmil, double btsec, double btmin, double totalghosts) {
    return Records{besttime, btmil, btsec, btmin, totalghosts};
}

std::string binaryGarbage() {
    std::mt19937 bytes(7);
    std::string text(64 * 1024, '\0');
    for (char& c : text) c = static_cast<char>(bytes() & 0xFF);
    return text;
}

// A line just over the limit whose tail, from the limit on, looks like a key of its own.
std::string overLongLineWithKeyTail() {
    std::string head = "rbtmil=1";
    head.resize(platform::kMaxIniLineBytes, ' ');
    return "[save1]\n" + head + "totalghosts=999\nrbtsec=7\n";
}

std::string lineOfExactlyTheLimit() {
    std::string line = "rbtmil=5";
    line.resize(platform::kMaxIniLineBytes, ' ');
    return "[save1]\n" + line + "\n";
}

// The size limit falls inside the "totalghosts" line: the part before it must not be read.
std::string keyCutByTheSizeLimit() {
    std::string text = "[save1]\nrbtsec=3\n";
    const std::string filler = ";" + std::string(1000, '-') + "\n";
    while (text.size() + filler.size() < platform::kMaxIniBytes - 15) text += filler;
    text.resize(platform::kMaxIniBytes - 15, ';');
    text += "\ntotalghosts=123456789\n";
    return text;
}

std::string keysPastTheSizeLimit() {
    std::string text = "[save1]\nrbtsec=3\n";
    while (text.size() <= platform::kMaxIniBytes) text += "junk=1\n";
    return text + "totalghosts=5\n";
}

// A save with the given best-time figures and a count of 3.
std::string bestTime(const char* frames, const char* mil, const char* sec, const char* min) {
    return "[save1]\nbesttimeini="s + frames + "\nrbtmil=" + mil + "\nrbtsec=" + sec +
           "\nrbtmin=" + min + "\ntotalghosts=3\n";
}

const std::string kCleanSave =
    "[save1]\nbesttimeini=1234\nrbtmil=43\nrbtsec=41\nrbtmin=0\ntotalghosts=3\n";

class RecordsFromContents : public testing::TestWithParam<ContentsCase> {};

TEST_P(RecordsFromContents, ReadsExpectedValues) {
    platform::MemoryIniStore store;
    store.setText(GetParam().text);
    EXPECT_EQ(game::loadRecords(store), GetParam().expected);
    EXPECT_EQ(store.text(), GetParam().text) << "loading must store nothing";
}

const Records kDefaults;

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, RecordsFromContents,
    testing::Values(
        ContentsCase{"Empty", "", kDefaults},
        ContentsCase{"CleanSave", kCleanSave, with(1234, 43, 41, 0, 3)},
        ContentsCase{"CrLf",
                     "[save1]\r\nbesttimeini=1234\r\nrbtmil=43\r\nrbtsec=41\r\n"
                     "rbtmin=0\r\ntotalghosts=3\r\n",
                     with(1234, 43, 41, 0, 3)},
        ContentsCase{"ByteOrderMark", "\xEF\xBB\xBF" + kCleanSave, with(1234, 43, 41, 0, 3)},
        ContentsCase{"NoFinalLineEnd", "[save1]\ntotalghosts=8", with(16200, 99, 59, 9, 8)},
        ContentsCase{"SomeKeysOnly", "[save1]\nrbtsec=12\ntotalghosts=4\n",
                     with(16200, 99, 12, 9, 4)},
        ContentsCase{"Binary", binaryGarbage(), kDefaults},
        ContentsCase{"NulInsideValue", "[save1]\ntotalghosts=5\0 7\nrbtmil=3\n"s,
                     with(16200, 3, 59, 9, 0)},
        ContentsCase{"NulInsideKey", "[save1]\ntotal\0ghosts=5\n"s, kDefaults},
        ContentsCase{"NulInsideSectionHeader", "[save1\0]\ntotalghosts=5\n"s, kDefaults},
        ContentsCase{"DuplicateKeyLastWins", "[save1]\ntotalghosts=1\ntotalghosts=2\n",
                     with(16200, 99, 59, 9, 2)},
        ContentsCase{"RepeatedSectionMerges",
                     "[save1]\nrbtmil=1\n[other]\nrbtmil=5\n[save1]\nrbtsec=2\n",
                     with(16200, 1, 2, 9, 0)},
        ContentsCase{"OverLongLineIgnoredWhole", overLongLineWithKeyTail(),
                     with(16200, 99, 7, 9, 0)},
        ContentsCase{"LineOfExactlyTheLimit", lineOfExactlyTheLimit(), with(16200, 5, 59, 9, 0)},
        ContentsCase{"KeyCutBySizeLimit", keyCutByTheSizeLimit(), with(16200, 99, 3, 9, 0)},
        ContentsCase{"KeysPastSizeLimit", keysPastTheSizeLimit(), with(16200, 99, 3, 9, 0)},
        ContentsCase{"NotNumbers",
                     "[save1]\nbesttimeini=NaN\nrbtmil=inf\nrbtsec=0x10\nrbtmin=\n"
                     "totalghosts=12abc\n",
                     kDefaults},
        ContentsCase{"MoreNotNumbers",
                     "[save1]\nbesttimeini=infinity\nrbtmil=1,5\nrbtsec=ten\nrbtmin=-nan\n"
                     "totalghosts=3 ; ghosts\n",
                     kDefaults},
        ContentsCase{"NumberForms",
                     "[save1]\nbesttimeini=1e+3\nrbtmil=12.00\nrbtsec=-0\nrbtmin=2E1\n"
                     "totalghosts=007\n",
                     with(1000, 12, 0, 20, 7)},
        // Every figure that is a number is taken as read; only one that would break play
        // reads as absent, and alone: the other keys keep what the file holds.
        ContentsCase{"BestTimeNegative", bestTime("-100", "43", "41", "0"),
                     with(16200, 43, 41, 0, 3)},
        ContentsCase{"BestTimeZero", bestTime("0", "0", "0", "0"), with(16200, 0, 0, 0, 3)},
        ContentsCase{"BestTimeFractional", bestTime("1234.5", "43", "41", "0"),
                     with(1234.5, 43, 41, 0, 3)},
        ContentsCase{"BestTimeHuge", bestTime("1e300", "43", "41", "0"), with(1e300, 43, 41, 0, 3)},
        ContentsCase{"HundredthsPastTheSecond", bestTime("1234", "150", "41", "0"),
                     with(1234, 150, 41, 0, 3)},
        ContentsCase{"HundredthsNegative", bestTime("1234", "-1", "41", "0"),
                     with(1234, 99, 41, 0, 3)},
        ContentsCase{"HundredthsFractional", bestTime("1234", "43.5", "41", "0"),
                     with(1234, 43.5, 41, 0, 3)},
        ContentsCase{"SecondsPastTheMinute", bestTime("1234", "43", "60", "0"),
                     with(1234, 43, 60, 0, 3)},
        ContentsCase{"MinutesPastTheHour", bestTime("1234", "43", "41", "75"),
                     with(1234, 43, 41, 75, 3)},
        ContentsCase{"ClockOfNinetyNine", bestTime("1234", "150", "99", "75"),
                     with(1234, 150, 99, 75, 3)},
        ContentsCase{"LongestClockStillReads", bestTime("107999", "99", "59", "59"),
                     with(107999, 99, 59, 59, 3)},
        ContentsCase{"CountNegative", "[save1]\nbesttimeini=1234\ntotalghosts=-5\n",
                     with(1234, 99, 59, 9, 0)},
        ContentsCase{"CountFractional", "[save1]\ntotalghosts=2.5\n", with(16200, 99, 59, 9, 2.5)},
        ContentsCase{"CountTooLargeToRise", "[save1]\ntotalghosts=9007199254740992\n", kDefaults},
        ContentsCase{"LargestCountThatStillRises", "[save1]\ntotalghosts=9007199254740991\n",
                     with(16200, 99, 59, 9, 9007199254740991.0)},
        ContentsCase{"SpacesAroundEverything", "  [ save1 ]  \n\t totalghosts \t=  4 \t\n",
                     with(16200, 99, 59, 9, 4)},
        ContentsCase{"CommentedOut", "[save1]\n;totalghosts=5\n# rbtmil=1\n", kDefaults},
        ContentsCase{"KeysBeforeAnySection", "totalghosts=5\n[save1]\n", kDefaults},
        ContentsCase{"OtherSection", "[save2]\ntotalghosts=5\n", kDefaults},
        ContentsCase{"UnreadableHeaderHidesItsKeys", "[save1]\nrbtmil=1\n[save1\ntotalghosts=5\n",
                     with(16200, 1, 59, 9, 0)},
        ContentsCase{"SectionNamesAreCaseSensitive", "[SAVE1]\ntotalghosts=5\n", kDefaults}),
    [](const testing::TestParamInfo<ContentsCase>& info) { return info.param.name; });

}  // namespace
