// The number reader, the writer, and what one open..close session stores.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ini_store.h"

namespace {

struct NumberCase {
    const char* text;
    std::optional<double> expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PlainNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(PlainNumber, ReadsEveryUsualDecimalFormAndNothingElse) {
    EXPECT_EQ(platform::parsePlainNumber(GetParam().text), GetParam().expected)
        << "text: \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PlainNumber,
    testing::Values(NumberCase{"0", 0.0}, NumberCase{"16200", 16200.0}, NumberCase{"-3", -3.0},
                    NumberCase{"99.9", 99.9}, NumberCase{"1e+20", 1e20},
                    NumberCase{"2.5E-3", 2.5e-3}, NumberCase{"0012", 12.0},
                    NumberCase{"", std::nullopt}, NumberCase{"-", std::nullopt},
                    NumberCase{"+3", 3.0}, NumberCase{"+0.25", 0.25},
                    NumberCase{"+-3", std::nullopt}, NumberCase{"-+3", std::nullopt},
                    NumberCase{"+", std::nullopt}, NumberCase{".", std::nullopt},
                    NumberCase{"-.", std::nullopt}, NumberCase{".e1", std::nullopt},
                    NumberCase{"12abc", std::nullopt}, NumberCase{"1,5", std::nullopt},
                    NumberCase{"0x10", std::nullopt}, NumberCase{"nan", std::nullopt},
                    NumberCase{"NaN", std::nullopt}, NumberCase{"inf", std::nullopt},
                    NumberCase{"-infinity", std::nullopt}, NumberCase{".5", 0.5},
                    NumberCase{"5.", 5.0}, NumberCase{"-.5", -0.5}, NumberCase{"4.e2", 400.0},
                    NumberCase{"900.5", 900.5}, NumberCase{"1e-400", std::nullopt},
                    NumberCase{"5..", std::nullopt}, NumberCase{"1e", std::nullopt},
                    NumberCase{"1e+", std::nullopt}, NumberCase{" 1", std::nullopt},
                    NumberCase{"1 ", std::nullopt}, NumberCase{"1e999", std::nullopt},
                    NumberCase{"--1", std::nullopt}, NumberCase{"ten", std::nullopt}));

TEST(IniRealText, ReadsBackTheSameBits) {
    const double awkward[] = {0.1 + 0.2,
                              1e-300,
                              16200,
                              99.9,
                              -0.0,
                              5e-324,
                              DBL_MAX,
                              -DBL_MIN,
                              1e20,
                              1.0 / 3.0,
                              2.0 / 3.0,
                              std::nextafter(1.0, 2.0),
                              123456789.123456789,
                              -1234.5678e-9};
    for (const double value : awkward) {
        const std::string text = platform::formatReal(value);
        const std::optional<double> back = platform::parsePlainNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(IniSessionStore, ClosingWithoutWritesStoresNothing) {
    platform::MemoryIniStore store;
    store.setText("[save1]\ntotalghosts=oops\n");
    store.open();
    EXPECT_EQ(store.readReal("save1", "totalghosts", 4), 4);
    store.close();
    EXPECT_EQ(store.text(), "[save1]\ntotalghosts=oops\n");
    EXPECT_EQ(store.saveCount(), 0);
}

TEST(IniSessionStore, StoresOnlyWrittenKeysGroupedBySectionInFirstWrittenOrder) {
    platform::MemoryIniStore store;
    store.setText("[old]\nkept=1\n");
    store.open();
    store.writeReal("b", "x", 1);
    store.writeReal("a", "y", 2);
    store.writeReal("b", "z", 3);
    store.writeReal("b", "x", 4);
    EXPECT_EQ(store.readReal("b", "x", 0), 4) << "a write reads back within the session";
    store.close();
    EXPECT_EQ(store.text(), "[b]\nx=4\nz=3\n[a]\ny=2\n");
    EXPECT_EQ(store.saveCount(), 1);
}

TEST(IniFormat, LeavesOutNamesThatWouldNotReadBack) {
    platform::IniDocument document;
    document.set("", "loose", "1");
    document.set("good", "k", "2");
    document.set("good", "bad=key", "3");
    document.set("good", "line\nbreak", "4");
    document.set("good", ";comment", "5");
    document.set("bad\nsection", "k", "6");
    const std::string text = platform::formatIni(document);
    EXPECT_EQ(text, "loose=1\n[good]\nk=2\n");
    const platform::IniDocument back = platform::parseIni(text);
    EXPECT_EQ(back.find("", "loose"), "1");
    EXPECT_EQ(back.find("good", "k"), "2");
}

TEST(IniFormat, WritesOnlyWhatReadsBackAsGiven) {
    struct Case {
        const char* name;
        std::vector<std::array<std::string, 3>> entries;  // section, key, value
        std::string text;
    };
    const std::string bom = "\xEF\xBB\xBF";
    for (const Case& c : {
             // The reader takes a mark at the very start for the file's, not the key's.
             Case{"MarkOnTheFirstKey", {{"", bom + "k", "1"}, {"", "j", "2"}}, "j=2\n"},
             Case{"MarkOnALaterKey",
                  {{"", "j", "2"}, {"", bom + "k", "1"}},
                  "j=2\n" + bom + "k=1\n"},
             Case{"MarkOnAKeyUnderAHeader", {{"s", bom + "k", "1"}}, "[s]\n" + bom + "k=1\n"},
             // A header with none of its keys written would read back as nothing at all.
             Case{"SectionOfUnwritableKeys", {{"s", "a=b", "1"}, {"t", "k", "2"}}, "[t]\nk=2\n"},
             Case{"SectionOfUnwritableValues", {{"s", "k", " 1"}, {"s", "j", "2\n"}}, ""},
         }) {
        platform::IniDocument document;
        for (const auto& [section, key, value] : c.entries) document.set(section, key, value);
        const std::string text = platform::formatIni(document);
        EXPECT_EQ(text, c.text) << c.name;
        const platform::IniDocument back = platform::parseIni(text);
        for (const auto& [section, key, value] : c.entries) {
            const auto found = back.find(section, key);
            if (found) {
                EXPECT_EQ(*found, value) << c.name;
            }
        }
        EXPECT_EQ(platform::formatIni(back), text) << c.name;
    }
}

TEST(IniParse, MillionTinyKeysStillLoad) {
    std::string text;
    for (int i = 0; text.size() < platform::kMaxIniBytes; ++i) {
        text += 'k';
        text += std::to_string(i);
        text += "=1\n";
    }
    const platform::IniDocument document = platform::parseIni(text);
    ASSERT_EQ(document.sections().size(), 1u);
    EXPECT_GT(document.sections().front().entries.size(), 100000u);
}

}  // namespace
