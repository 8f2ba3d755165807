// The script format: every command written and read back to the same command, the numbers to
// the same bits; the header and the records it carries read back byte for byte.
#include "app/shared/script_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "game/keys.h"

namespace {

namespace script = frontend::script;

// The bits of a double (the web build's library has no std::bit_cast).
std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Case {
    script::Command command;
    const char* line;
};

class EveryCommand : public ::testing::TestWithParam<Case> {};

TEST_P(EveryCommand, IsWrittenAsItsLineAndReadsBackTheSame) {
    const Case& c = GetParam();
    EXPECT_EQ(script::writeLine(c.command), c.line);
    const script::ParsedLine back = script::parseLine(c.line);
    ASSERT_TRUE(back.command) << back.error;
    EXPECT_TRUE(*back.command == c.command) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    ScriptFormat, EveryCommand,
    ::testing::Values(
        Case{script::Tilt{0.1, -0.37}, "tilt 0.1 -0.37"},
        Case{script::Tilt{1.0 / 3, 239.99999999999997},
             "tilt 0.3333333333333333 239.99999999999997"},
        Case{script::Pointer{240, 540}, "pointer 240 540"},
        Case{script::Pointer{1e-7, 5e-324}, "pointer 1e-07 5e-324"},
        Case{script::PointerOff{}, "pointer off"},
        Case{script::Press{10.25, 20.5}, "press 10.25 20.5"},
        Case{script::Move{1.7976931348623157e308, -480}, "move 1.7976931348623157e+308 -480"},
        Case{script::Release{}, "release"},
        Case{script::KeyCommand{script::KeyAction::Tap, game::keys::Back}, "key Backspace"},
        Case{script::KeyCommand{script::KeyAction::Down, game::keys::MeterUp}, "keydown Q"},
        Case{script::KeyCommand{script::KeyAction::Up, game::keys::Results}, "keyup 4"},
        Case{script::Frames{1}, "frames 1"},
        Case{script::Frames{script::kMaxFrames}, "frames 1000000000"},
        Case{script::Dump{script::DumpWhat::State}, "dump state"},
        Case{script::Dump{script::DumpWhat::Draw}, "dump draw"},
        Case{script::Dump{script::DumpWhat::Events}, "dump events"}, Case{script::Quit{}, "quit"}));

TEST(ScriptFormat, NumbersReadBackToTheSameBits) {
    for (double v : {0.1, -0.0, 0.30000000000000004, 2.2250738585072014e-308, 123456789.125}) {
        const auto back = script::parseLine(script::writeLine(script::Press{v, -v}));
        ASSERT_TRUE(back.command);
        const auto& press = std::get<script::Press>(*back.command);
        EXPECT_EQ(bits(press.x), bits(v));
        EXPECT_EQ(bits(press.y), bits(-v));
    }
}

TEST(ScriptFormat, WhatCannotBeReadBackIsRefusedByTheReader) {
    // A writer handed one of these learns it from the read-back, not from a broken replay.
    const double inf = std::numeric_limits<double>::infinity();
    for (const script::Command& c :
         {script::Command{script::Tilt{inf, 0}}, script::Command{script::Move{0, std::nan("")}},
          script::Command{script::Frames{0}}})
        EXPECT_FALSE(script::parseLine(script::writeLine(c)).command) << script::writeLine(c);
}

TEST(ScriptFormat, BlankLinesAndCommentsAreNoCommand) {
    for (const char* line : {"", "   ", "# a comment", "\t# indented\r"}) {
        const auto parsed = script::parseLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
    const auto trailing = script::parseLine("frames 3 # then more");
    ASSERT_TRUE(trailing.command);
    EXPECT_TRUE(*trailing.command == script::Command{script::Frames{3}});
}

TEST(ScriptFormat, MalformedLinesSayWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"tilt 1", "tilt needs two numbers: tilt X Z"},
        {"pointer a b", "pointer needs X Y or off"},
        {"frames 1.5", "frames needs a whole number N >= 1"},
        {"frames 1000000001", "frames needs a whole number N >= 1"},
        {"key Z", "unknown key: Z"},
        {"keydown", "keydown needs a key name"},
        {"dump nothing", "dump needs state, draw or events"},
        {"release now", "release takes no arguments"},
        {"bogus", "unknown command: bogus"},
    };
    for (const auto& [line, error] : cases) {
        const auto parsed = script::parseLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_EQ(parsed.error, error) << line;
    }
}

TEST(ScriptFormat, RecordsTextsReadBackByteForByte) {
    const std::string texts[] = {
        "", "[save1]\nrbtmil=5\n", "[save1]\r\ntotalghosts=999\r\nrbtsec=7\r\n",
        "odd \\n\\ \t tab, \x01 and \x7f bytes, caf\xc3\xa9 # not a comment",
        std::string("nul\0inside", 10)};
    for (const std::string& text : texts) {
        const std::string line = script::escapeRecords(text);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_EQ(script::unescapeRecords(line), text) << line;
    }
    for (const char* bad : {"ends in \\", "\\q", "\\x4", "\\xzz"})
        EXPECT_FALSE(script::unescapeRecords(bad)) << bad;
}

// Feeds a script's lines to a header reader; returns the step of each.
std::vector<script::HeaderReader::Step> readHeader(script::HeaderReader& reader,
                                                   const std::string& text) {
    std::vector<script::HeaderReader::Step> steps;
    std::size_t from = 0;
    while (from < text.size() && !reader.done()) {
        const std::size_t end = text.find('\n', from);
        steps.push_back(reader.line(std::string_view(text).substr(from, end - from)));
        from = end + 1;
    }
    return steps;
}

using Step = script::HeaderReader::Step;

TEST(ScriptHeader, ReadsBackAsWritten) {
    const script::Header written{script::kVersion, 4242, "[save1]\r\nrbtmil=5\r\n"};
    const std::string text = script::writeHeader(written);
    EXPECT_EQ(text, "# ghosthunt script 1\n# seed 4242\n# records [save1]\\r\\nrbtmil=5\\r\\n\n");
    script::HeaderReader reader;
    const auto steps = readHeader(reader, text + "# any comment\nframes 1\n");
    EXPECT_EQ(steps, (std::vector<Step>{Step::Header, Step::Header, Step::Header, Step::Header,
                                        Step::Done}));
    EXPECT_TRUE(reader.present());
    EXPECT_TRUE(reader.header() == written);
}

TEST(ScriptHeader, AScriptWithoutOneHasNone) {
    // The replays open with "# seed N" and no version line: a plain comment, as ever.
    script::HeaderReader reader;
    EXPECT_EQ(readHeader(reader, "# seed 5\nframes 3\n"), std::vector<Step>{Step::Done});
    EXPECT_FALSE(reader.present());
    EXPECT_FALSE(reader.header().seed);
}

TEST(ScriptHeader, WhatThisBuildCannotReadIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"# ghosthunt script 2\n", "version 2 of the format; this build reads version 1"},
        {"# ghosthunt script one\n", "needs a version number"},
        {"# ghosthunt script 1\n# seed -3\n", "needs a whole number: # seed N"},
        {"# ghosthunt script 1\n# seed 1\n# seed 2\n", "gives its seed twice"},
        {"# ghosthunt script 1\n# records \\q\n", "records it cannot read"},
    };
    for (const auto& [text, says] : cases) {
        script::HeaderReader reader;
        const auto steps = readHeader(reader, text);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), Step::Error) << text;
        EXPECT_NE(reader.error().find(says), std::string::npos) << reader.error();
    }
}

}  // namespace
