// The simulator's input as a hostile driver might give it: endless lines, bytes that are not
// text, read errors, more lines than an int counts, a folder named as the script.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script_input.h"
#include "app/sim/simulator.h"
#include "support/scratch_dir.h"
#include "support/utf8.h"

namespace {

using sim::LineReader;

// A byte source that plays back the given pieces in order, then ends or fails.
struct Pieces {
    std::vector<std::string> pieces;
    int failWith = 0;  // errno to fail with once the pieces are given; 0 ends instead
    std::size_t given = 0;
    std::size_t next = 0;

    LineReader::Source source() {
        return [this](char* buffer, std::size_t size) -> std::ptrdiff_t {
            while (next < pieces.size() && pieces[next].empty()) ++next;
            if (next == pieces.size()) {
                if (failWith == 0) return 0;
                errno = failWith;
                return -1;
            }
            std::string& piece = pieces[next];
            const std::size_t n = std::min(size, piece.size());
            std::memcpy(buffer, piece.data(), n);
            piece.erase(0, n);
            given += n;
            return static_cast<std::ptrdiff_t>(n);
        };
    }
};

// Runs a script through the reader and returns the answers line by line, and the status.
struct Played {
    std::vector<std::string> answers;
    int status = 0;
    std::int64_t frame = 0;
};

Played play(Pieces& pieces) {
    sim::Simulator s({1, std::nullopt});
    LineReader reader(pieces.source());
    std::ostringstream out;
    Played p;
    p.status = s.run(reader, out);
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) p.answers.push_back(l);
    p.frame = s.game().frameNumber();
    return p;
}

TEST(SimulatorInput, ALineLongerThanTheCapIsOneErrorAndTheRestOfItIsSkipped) {
    for (const std::string& filler :
         {std::string(1, '\0'), std::string("1"), std::string("\xff")}) {
        Pieces pieces;
        pieces.pieces = {"frames 1\n", "tilt 0.5 "};
        for (int i = 0; i < 200; ++i) pieces.pieces.push_back(std::string(50'000, filler[0]));
        pieces.pieces.push_back("\nframes 2\ndump events\n");
        const Played p = play(pieces);
        EXPECT_EQ(p.status, 0);
        ASSERT_EQ(p.answers.size(), 2u);
        EXPECT_EQ(p.answers[0].rfind("{\"error\":\"line 2: ", 0), 0u) << p.answers[0].substr(0, 80);
        EXPECT_LT(p.answers[0].size(), 200u);
        EXPECT_EQ(p.answers[1].rfind("{\"frame\":3,", 0), 0u) << p.answers[1].substr(0, 80);
        EXPECT_EQ(p.frame, 3);
    }
}

TEST(SimulatorInput, AnEndlessLineIsAnsweredOnceWithoutWaitingForItsEnd) {
    // Like /dev/zero: the reader answers as soon as the line passes the cap, holding no more.
    std::size_t given = 0;
    LineReader reader([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::memset(buffer, 0, size);
        given += size;
        return static_cast<std::ptrdiff_t>(size);
    });
    std::string line;
    EXPECT_EQ(reader.next(line), LineReader::Status::TooLong);
    EXPECT_LE(line.size(), sim::kMaxLineBytes);
    EXPECT_LE(given, 2 * sim::kMaxLineBytes);
}

TEST(SimulatorInput, ALineOfExactlyTheCapIsRead) {
    Pieces pieces;
    std::string line = "frames 1";
    line.resize(sim::kMaxLineBytes, ' ');
    pieces.pieces = {line + "\n"};
    const Played p = play(pieces);
    EXPECT_TRUE(p.answers.empty());
    EXPECT_EQ(p.frame, 1);
}

TEST(SimulatorInput, AReadErrorIsReportedNotTakenForTheEnd) {
    Pieces pieces;
    pieces.pieces = {"frames 4\nframes"};
    pieces.failWith = EIO;
    const Played p = play(pieces);
    EXPECT_EQ(p.status, EIO);
    EXPECT_EQ(p.frame, 4);  // the half-read line is not run
    EXPECT_TRUE(p.answers.empty());
}

TEST(SimulatorInput, TheLastLineNeedsNoLineEnd) {
    Pieces pieces;
    pieces.pieces = {"frames 2\nframes 3"};
    const Played p = play(pieces);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.frame, 5);
}

TEST(SimulatorInput, AnswersAreValidUtf8AndTheEchoIsCutShort) {
    struct Case {
        std::string line;
        std::string echoed;  // what the answer must carry of it
    };
    for (const Case& c : {
             Case{"caf\xc3\xa9", "caf\xc3\xa9"},  // valid text echoes as it is
             Case{"\xff\xfe", "\\ufffd\\ufffd"},
             Case{"ab\xc3", "ab\\ufffd"},      // a sequence cut by the line end
             Case{"\xed\xa0\x80", "\\ufffd"},  // a surrogate is not text
             Case{"\xc0\xaf", "\\ufffd"},      // nor an overlong slash
             Case{"key \x80\x81", "\\ufffd\\ufffd"},
             Case{std::string(10'000, 'x'), std::string(40, 'x')},
             Case{std::string(39, 'x') + "\xc3\xa9" + std::string(100, 'y'), std::string(39, 'x')},
         }) {
        sim::Simulator s({1, std::nullopt});
        std::string out;
        s.command(c.line, 1, out);
        ASSERT_FALSE(out.empty());
        EXPECT_TRUE(testing_support::validUtf8(out)) << out;
        EXPECT_NE(out.find(c.echoed), std::string::npos) << out;
        EXPECT_LT(out.size(), 160u) << out.substr(0, 80);
    }
}

TEST(SimulatorInput, LineNumbersPastTheRangeOfAnIntStayRight) {
    sim::Simulator s({1, std::nullopt});
    std::string out;
    s.command("bogus", (std::int64_t{1} << 31) + 5, out);
    EXPECT_EQ(out.rfind("{\"error\":\"line 2147483653: ", 0), 0u) << out;
}

TEST(SimulatorInput, AFolderNamedAsTheScriptIsRefusedClearly) {
    testing_support::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(sim::ScriptFile::open(dir.file(""), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(sim::ScriptFile::open(dir.file("missing.sim"), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
