#include <gtest/gtest.h>

#include <fstream>

#include "game/records.h"
#include "platform/ini_store.h"
#include "scenario/trap/trap_support.h"

namespace {

using engine::DrawOp;
using platform::Event;
using testing_support::SimDriver;
using namespace trap_test;

void writeRecords(const std::string& path, double best, double mil, double sec, double min,
                  double total) {
    std::ofstream(path) << "[save1]\nbesttimeini=" << best << "\nrbtmil=" << mil
                        << "\nrbtsec=" << sec << "\nrbtmin=" << min << "\ntotalghosts=" << total
                        << "\n";
}

game::Records readRecords(const std::string& path) {
    platform::FileIniStore store(path);
    return game::loadRecords(store);
}

// A hunt whose clock stopped at a chosen time; the results then open with key 4. The clock
// itself is taken away so the chosen figures stay as set.
void finishHuntAt(SimDriver& d, double frames, double min, double sec, double mil) {
    d.startHunt();
    d.game().destroyAll("timer");
    d.v().stoptimer = 1;
    d.v().yourtime = frames;
    d.v().ytmin = min;
    d.v().ytsec = sec;
    d.v().ytmil = mil;
    d.takeEvents();
    d.run("key 4\nframes 1");
}

struct BestTimeCase {
    const char* name;
    double yourtime;
    bool newBest, markAtOnce;
};

class ResultsBestTime : public ::testing::TestWithParam<BestTimeCase> {};

TEST_P(ResultsBestTime, OnlyAStrictlyFasterHuntTakesTheRecord) {
    const BestTimeCase c = GetParam();
    ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    writeRecords(file, 1000, 50, 33, 0, 4);
    SimDriver d(9, file);
    finishHuntAt(d, c.yourtime, 0, 30, 3);
    // A tie shows the mark from the first frame; a new best only once it is taken.
    EXPECT_EQ(drawn(d, "spr_newrecord"), c.markAtOnce ? 1 : 0);
    d.frames(58);
    EXPECT_EQ(d.count("totalghosts"), 0);
    d.frames(1);
    EXPECT_EQ(testing_support::countOps(d.takeEvents(), Event::Op::RecordsSave), 0);
    d.frames(1);  // the 60th frame
    EXPECT_EQ(d.count("pressanykey"), 1);
    EXPECT_EQ(testing_support::countOps(d.takeEvents(), Event::Op::RecordsSave), 1);
    EXPECT_EQ(d.v().totalghosts, 5);
    const auto mark = spritesNamed(d, "spr_newrecord");
    ASSERT_EQ(mark.size(), c.newBest || c.markAtOnce ? 1u : 0u);
    if (!mark.empty()) {
        EXPECT_EQ(mark[0].x, 100);
        EXPECT_EQ(mark[0].y, 210);
    }
    const game::Records stored = readRecords(file);
    const game::Records expected =
        c.newBest ? game::Records{c.yourtime, 3, 30, 0, 5} : game::Records{1000, 50, 33, 0, 5};
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(d.v().besttime, expected.besttime);
    EXPECT_EQ(d.v().btmil, expected.btmil);
    EXPECT_EQ(d.v().btsec, expected.btsec);
    d.frames(100);
    EXPECT_EQ(testing_support::countOps(d.takeEvents(), Event::Op::RecordsSave), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsBestTime,
                         ::testing::Values(BestTimeCase{"faster", 999, true, false},
                                           BestTimeCase{"slower", 1001, false, false},
                                           BestTimeCase{"equal", 1000, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Results, FirstHuntOnAFreshInstallBeatsTheDefaultRecord) {
    ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    SimDriver d(9, file);
    finishHuntAt(d, 16199, 8, 59, 96);
    d.frames(60);
    EXPECT_EQ(readRecords(file), (game::Records{16199, 96, 59, 8, 1}));
}

// Each text's x after every frame of its life, the frame it was made on first.
std::vector<double> slide(SimDriver& d, std::string_view kind, int frames) {
    std::vector<double> xs;
    for (int f = 0; f < frames; ++f) {
        xs.push_back(d.first(kind)->x);
        d.frames(1);
    }
    return xs;
}

TEST(Results, TextsSlideInAndSnapToTheMiddle) {
    struct Text {
        const char* kind;
        double start, overshoot;
        int restFrame;
    };
    for (const Text t : {Text{"totalghosts", 800, 230, 19}, Text{"youtimer", 1000, 220, 26},
                         Text{"pressanykey", 1200, 210, 33}}) {
        SimDriver d(2);
        finishHuntAt(d, 500, 0, 16, 66);
        d.frames(60);  // the texts' first frame
        const auto xs = slide(d, t.kind, 50);
        for (int f = 0; f < t.restFrame - 1; ++f)
            EXPECT_DOUBLE_EQ(xs[static_cast<std::size_t>(f)], t.start - 30 * (f + 1)) << t.kind;
        EXPECT_DOUBLE_EQ(xs[static_cast<std::size_t>(t.restFrame - 1)], t.overshoot) << t.kind;
        for (std::size_t f = static_cast<std::size_t>(t.restFrame); f < xs.size(); ++f)
            EXPECT_EQ(xs[f], 240) << t.kind << " frame " << f;
    }
}

TEST(Results, PromptAnswersATouchOnlyOnceAtRest) {
    SimDriver d(2);
    finishHuntAt(d, 500, 0, 16, 66);
    d.frames(60);  // the prompt's first frame
    d.frames(31);  // it now passes exactly over 240, still sliding
    ASSERT_EQ(d.first("pressanykey")->x, 240);
    d.run("key Backspace\nframes 1");
    EXPECT_EQ(d.game().room(), game::kRoomHunt);
    d.run("press 240 400\nframes 1\nrelease\nframes 1");  // it overshoots to 210 here
    EXPECT_EQ(d.game().room(), game::kRoomHunt);
    d.run("press 10 790\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(d.game().room(), game::kRoomTitle);
}

TEST(Results, BackKeyAtRestReturnsToTheTitle) {
    SimDriver d(2);
    finishHuntAt(d, 500, 0, 16, 66);
    d.frames(59 + 40);
    d.run("key Backspace\nframes 1");
    EXPECT_EQ(d.game().room(), game::kRoomTitle);
}

TEST(Results, BackKeyDuringThePauseSavesNothing) {
    ScratchDir dir;
    const std::string file = dir.file("recordes.ini");
    writeRecords(file, 1000, 50, 33, 0, 4);
    SimDriver d(9, file);
    finishHuntAt(d, 900, 0, 30, 0);
    d.frames(30);
    d.run("key Backspace\nframes 1");
    EXPECT_EQ(d.game().room(), game::kRoomTitle);
    d.frames(60);
    EXPECT_EQ(testing_support::countOps(d.takeEvents(), Event::Op::RecordsSave), 0);
    EXPECT_EQ(d.v().totalghosts, 4);
    EXPECT_EQ(d.v().besttime, 1000);
    EXPECT_EQ(readRecords(file), (game::Records{1000, 50, 33, 0, 4}));
}

std::vector<DrawOp> textsNear(SimDriver& d, double x, double y) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.game().draw().ops())
        if (op.kind == DrawOp::Kind::Text && std::abs(op.x - x) <= 2 && std::abs(op.y - y) <= 2)
            out.push_back(op);
    return out;
}

TEST(Results, TextsAreShadowedInTheirFonts) {
    SimDriver d(2);
    d.v().totalghosts = 6;  // the count survives hunts
    finishHuntAt(d, 500, 2, 5, 9);
    d.frames(59 + 40);
    struct Expect {
        double y;
        const char* font;
        std::string text;
    };
    for (const Expect& e : {Expect{350, "font_results", "ghosts\ncaptured:\n7"},
                            Expect{550, "font_results", "your\ntime\n02:05:09"},
                            Expect{700, "font_caption", "Press to continue"}}) {
        const auto ops = textsNear(d, 240, e.y);
        ASSERT_EQ(ops.size(), 2u) << e.text;
        EXPECT_EQ(ops[0].colour, engine::kBlack);
        EXPECT_EQ(ops[0].x, 242);
        EXPECT_EQ(ops[0].y, e.y + 2);
        EXPECT_EQ(ops[1].colour, engine::kWhite);
        EXPECT_EQ(ops[1].x, 240);
        EXPECT_EQ(ops[1].y, e.y);
        for (const DrawOp& op : ops) {
            EXPECT_EQ(op.font, e.font);
            EXPECT_EQ(op.text, e.text);
        }
    }
}

}  // namespace
