// A script's header read by the simulator: its seed and its records stand where the simulator
// was given none; a header of another version is refused before anything plays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/simulator.h"
#include "support/scratch_dir.h"

namespace {

const char* const kPlay =
    "frames 2\npress 240 540\nframes 1\nrelease\nframes 80\ndump state\ndump events\n";
const char* const kRecords = "[save1]\r\ntotalghosts=7\r\nrbtsec=3\r\nrbtmil=5\r\n";

struct Played {
    int status;
    std::string out;
};

Played play(sim::Simulator::Options options, const std::string& script) {
    sim::Simulator simulator(std::move(options));
    std::istringstream in(script);
    std::ostringstream out;
    const int status = simulator.run(in, out);
    return {status, out.str()};
}

std::string header(const std::string& lines) { return "# ghosthunt script 1\n" + lines; }

TEST(SimulatorHeader, ItsSeedIsTheSeedWhenNoneIsGiven) {
    const Played fromHeader = play({}, header("# seed 7\n") + kPlay);
    EXPECT_EQ(fromHeader.status, 0);
    EXPECT_EQ(fromHeader.out, play({7, std::nullopt}, kPlay).out);
    EXPECT_NE(fromHeader.out, play({8, std::nullopt}, kPlay).out);
}

TEST(SimulatorHeader, AGivenSeedWins) {
    EXPECT_EQ(play({8, std::nullopt}, header("# seed 7\n") + kPlay).out,
              play({8, std::nullopt}, kPlay).out);
}

TEST(SimulatorHeader, ItsRecordsAreTheRecordsWhenNoneAreGiven) {
    testing_support::ScratchDir dir;
    const std::string file = (dir / "recordes.ini").string();
    std::ofstream(file, std::ios::binary) << kRecords;
    const std::string withRecords =
        header("# seed 3\n# records " + frontend::script::escapeRecords(kRecords) + "\n") + kPlay;
    const Played fromHeader = play({}, withRecords);
    EXPECT_EQ(fromHeader.out, play({3, file}, kPlay).out);
    EXPECT_NE(fromHeader.out, play({3, std::nullopt}, kPlay).out)
        << "the records changed nothing the dump shows";
    // Records given on the command line win over the header's.
    testing_support::ScratchDir other;
    const std::string empty = (other / "recordes.ini").string();
    std::ofstream(empty, std::ios::binary) << "";
    EXPECT_EQ(play({std::nullopt, empty}, withRecords).out, play({3, empty}, kPlay).out);
}

TEST(SimulatorHeader, AnotherVersionIsRefusedBeforeAnythingPlays) {
    const Played refused =
        play({1, std::nullopt}, "# ghosthunt script 2\n# seed 7\n" + std::string(kPlay));
    EXPECT_EQ(refused.status, sim::Simulator::kRefusedScript);
    EXPECT_EQ(refused.out,
              "{\"error\":\"line 1: the script is in version 2 of the format; this build reads "
              "version 1\"}\n");
}

TEST(SimulatorHeader, AScriptWithoutOnePlaysAsEver) {
    // "# seed N" without the version line is a comment: a script written before the header
    // played with the seed given on the command line, and still does.
    EXPECT_EQ(play({4, std::nullopt}, std::string("# seed 9\n") + kPlay).out,
              play({4, std::nullopt}, kPlay).out);
    EXPECT_EQ(play({4, std::nullopt}, std::string("# seed 9\n") + kPlay).out,
              play({4, std::nullopt}, header("# seed 4\n") + kPlay).out);
}

TEST(SimulatorHeader, LinesAreCountedFromTheHeadersFirst) {
    const Played out = play({1, std::nullopt}, header("# seed 2\nbogus\n"));
    EXPECT_EQ(out.out, "{\"error\":\"line 3: unknown command: bogus\"}\n");
}

}  // namespace
