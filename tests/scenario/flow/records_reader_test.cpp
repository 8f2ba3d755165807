// What the boot takes from a records file a player (or an older build, or a text editor) left,
// and what the title then shows: every figure that is a number is taken as read; only one that
// would break play reads as absent, and alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/records.h"
#include "platform/ini_store.h"
#include "support/scratch_dir.h"
#include "support/sim_driver.h"

namespace {

using game::Records;
using testing_support::ScratchDir;
using testing_support::SimDriver;

std::string titleText(SimDriver& d) {
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.colour == engine::kWhite) return op.text;
    return "";
}

struct ReaderCase {
    const char* name;
    const char* lines;  // the keys under [save1]
    Records read;
    const char* shown;  // the title's text
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class RecordsReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(RecordsReader, BootTakesTheFiguresAndTheTitleShowsThem) {
    const ReaderCase& c = GetParam();
    ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    std::ofstream(file) << "[save1]\n" << c.lines;
    SimDriver d(1, file);
    d.frames(1);
    const Records booted{d.v().besttime, d.v().btmil, d.v().btsec, d.v().btmin, d.v().totalghosts};
    EXPECT_EQ(booted, c.read);
    EXPECT_EQ(titleText(d), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    FormsAndFigures, RecordsReader,
    testing::Values(
        // Read as stored.
        ReaderCase{"ThreeDigitMinutes",
                   "besttimeini=900\nrbtmil=3\nrbtsec=4\nrbtmin=123\ntotalghosts=6\n",
                   {900, 3, 4, 123, 6},
                   "ghosts captured: 6\nrecord: 123: 4: 3"},
        ReaderCase{"ThreeDigitHundredths",
                   "rbtmil=100\n",
                   {16200, 100, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59:100"},
        ReaderCase{"FractionalBestTime",
                   "besttimeini=900.5\n",
                   {900.5, 99, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59:99"},
        ReaderCase{"PlusSign",
                   "totalghosts=+6\n",
                   {16200, 99, 59, 9, 6},
                   "ghosts captured: 6\nrecord:  9:59:99"},
        ReaderCase{"TrailingPoint",
                   "rbtsec=4.\n",
                   {16200, 99, 4, 9, 0},
                   "ghosts captured: 0\nrecord:  9: 4:99"},
        ReaderCase{"LeadingPoint",
                   "rbtmil=.5\n",
                   {16200, 0.5, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59: 0"},
        ReaderCase{"Exponents",
                   "besttimeini=9E2\nrbtmin=1.2e1\ntotalghosts=4e+0\n",
                   {900, 99, 59, 12, 4},
                   "ghosts captured: 4\nrecord: 12:59:99"},
        ReaderCase{"FractionalFigureShownWhole",
                   "rbtsec=4.75\n",
                   {16200, 99, 4.75, 9, 0},
                   "ghosts captured: 0\nrecord:  9: 4:99"},
        ReaderCase{"MinusZero",
                   "rbtsec=-0\n",
                   {16200, 99, 0, 9, 0},
                   "ghosts captured: 0\nrecord:  9: 0:99"},
        ReaderCase{"LargestCount",
                   "totalghosts=9007199254740991\n",
                   {16200, 99, 59, 9, 9007199254740991.0},
                   "ghosts captured: 9007199254740991\nrecord:  9:59:99"},
        ReaderCase{"CountPastAQuadrillion",
                   "totalghosts=1000000000000123\n",
                   {16200, 99, 59, 9, 1000000000000123.0},
                   "ghosts captured: 1000000000000123\nrecord:  9:59:99"},
        // Absent, each alone: the other keys keep what the file holds.
        ReaderCase{"BestTimeZero",
                   "besttimeini=0\nrbtmil=3\nrbtsec=4\nrbtmin=123\ntotalghosts=6\n",
                   {16200, 3, 4, 123, 6},
                   "ghosts captured: 6\nrecord: 123: 4: 3"},
        ReaderCase{"BestTimeNegative",
                   "besttimeini=-900\nrbtsec=4\n",
                   {16200, 99, 4, 9, 0},
                   "ghosts captured: 0\nrecord:  9: 4:99"},
        ReaderCase{"NegativeFigure",
                   "besttimeini=900\nrbtsec=-4\ntotalghosts=6\n",
                   {900, 99, 59, 9, 6},
                   "ghosts captured: 6\nrecord:  9:59:99"},
        ReaderCase{"NegativeCount",
                   "besttimeini=900\ntotalghosts=-6\n",
                   {900, 99, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59:99"},
        ReaderCase{"CountPast2To53",
                   "besttimeini=900\ntotalghosts=9007199254740992\n",
                   {900, 99, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59:99"},
        ReaderCase{"FigurePast2To53",
                   "rbtmin=1e300\nrbtsec=4\n",
                   {16200, 99, 4, 9, 0},
                   "ghosts captured: 0\nrecord:  9: 4:99"},
        ReaderCase{"NotFinite",
                   "besttimeini=1e999\nrbtmil=inf\nrbtsec=nan\nrbtmin=7\n",
                   {16200, 99, 59, 7, 0},
                   "ghosts captured: 0\nrecord:  7:59:99"},
        ReaderCase{"NotNumbers",
                   "besttimeini=+-900\nrbtmil=.\nrbtsec=4..\ntotalghosts=six\n",
                   {16200, 99, 59, 9, 0},
                   "ghosts captured: 0\nrecord:  9:59:99"}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// A best time that is a number stays the best: a slower hunt leaves it, and its figures, alone.
TEST(RecordsReader, ASlowerHuntKeepsTheStoredBest) {
    ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    std::ofstream(file) << "[save1]\nbesttimeini=900\nrbtmil=3\nrbtsec=4\nrbtmin=123\n"
                           "totalghosts=6\n";
    SimDriver d(9, file);
    d.startHunt();
    d.game().destroyAll("timer");
    d.v().stoptimer = 1;
    d.v().yourtime = 962;
    d.v().ytsec = 32;
    d.run("key 4\nframes 61");
    platform::FileIniStore store(file);
    EXPECT_EQ(game::loadRecords(store), (Records{900, 3, 4, 123, 7}));
}

}  // namespace
