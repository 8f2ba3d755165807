// The title screen and the opening of a hunt, played through the simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "support/sim_driver.h"

namespace {

using platform::Event;
using testing_support::countOps;
using testing_support::SimDriver;

std::string captionOf(SimDriver& d) {
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.colour == engine::kWhite) return op.text;
    return "";
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RecordsDir : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::make_unique<testing_support::ScratchDir>();
        file = dir->file("recordes.ini");
    }
    void TearDown() override { dir.reset(); }
    void write(const std::string& text) { std::ofstream(file) << text; }
    std::unique_ptr<testing_support::ScratchDir> dir;
    std::string file;
};

TEST(Title, FirstStartShowsNoGhostsAndTheDefaultRecord) {
    SimDriver d;
    d.frames(1);
    EXPECT_EQ(captionOf(d), "ghosts captured: 0\nrecord:  9:59:99");
    EXPECT_EQ(d.game().room(), "room_logotipo");
}

TEST_F(RecordsDir, AFileWithSomeKeysTakesDefaultsForTheRest) {
    write("[save1]\nrbtsec=7\ntotalghosts=3\n");
    SimDriver d(1, file);
    d.frames(1);
    EXPECT_EQ(captionOf(d), "ghosts captured: 3\nrecord:  9: 7:99");
    EXPECT_EQ(d.v().besttime, 16200);
}

TEST_F(RecordsDir, ResetWritesAllFiveKeysInOrderAndKeepsTheCount) {
    write("[save1]\nbesttimeini=300\nrbtmil=6\nrbtsec=7\nrbtmin=0\ntotalghosts=2\n");
    SimDriver d(1, file);
    d.run("frames 2\npress 380 730\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(readFile(file),
              "[save1]\nbesttimeini=16200\nrbtmil=99\nrbtsec=59\nrbtmin=9\ntotalghosts=2\n");
    EXPECT_EQ(captionOf(d), "ghosts captured: 2\nrecord:  9:59:99");
}

TEST(Title, TouchesAndTheBackKeyAreIgnoredOnTheFirstFrame) {
    SimDriver d;
    d.run("press 240 540\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(d.game().room(), "room_logotipo");
    SimDriver back;
    back.run("key Backspace\nframes 1");
    EXPECT_FALSE(back.game().ended());
}

TEST(Title, SoundAndHapticsToggleAndShowTheirState) {
    SimDriver d;
    d.run("frames 2\npress 100 730\nframes 1\nrelease\npress 240 730\nframes 2\nrelease\nframes 1");
    EXPECT_EQ(d.v().ligarsom, 0);
    EXPECT_EQ(d.v().vibracaoativar, 0);
    for (const auto& op : d.game().draw().ops()) {
        if (op.sprite == "btsound" || op.sprite == "btvibra") {
            EXPECT_EQ(op.frame, 0);
        }
    }
}

TEST(Title, BackKeyEndsTheGame) {
    SimDriver d;
    d.takeEvents();
    d.run("frames 2\nkey Backspace\nframes 1");
    EXPECT_TRUE(d.game().ended());
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::End), 1);
}

TEST(Title, EveryEntryRefreshesTheAdvertisingBanner) {
    SimDriver d;
    const auto events = d.takeEvents();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[2].op, Event::Op::BannerHide);
    EXPECT_EQ(events[3].op, Event::Op::BannerShow);
    EXPECT_TRUE(d.sim().banner().shown());
}

TEST(HuntStart, PlayOpensTheHuntWithRunStartValuesAndTheSearchInOrder) {
    SimDriver d;
    d.startHunt();
    EXPECT_EQ(d.game().room(), "room_pke");
    const auto& v = d.v();
    EXPECT_EQ(v.medidorpke, 0);
    EXPECT_EQ(v.pkemodo, 1);
    EXPECT_EQ(v.raio1, 50);
    EXPECT_EQ(v.raio2, 20);
    EXPECT_EQ(v.velorbred, 40);
    EXPECT_EQ(v.gtled2ativ, 0);
    EXPECT_EQ(v.yourtime, 1);  // the clock counted the hunt's first frame
    std::vector<std::string_view> kinds;
    for (const auto* e : d.game().liveEntities())
        if (e->kindName() != "pkebv" && e->kindName() != "rastrobv") kinds.push_back(e->kindName());
    const std::vector<std::string_view> expected = {
        "controle", "pkebg",    "ban_ftg", "timer",  "pkecursor", "ghost",
        "ghost2",   "pke_asas", "pkebt1",  "pkebt2", "pkebt3",    "gerador_pkeballs"};
    EXPECT_EQ(kinds, expected);
}

TEST(HuntStart, ASecondHuntStartsFreshWhateverTheFirstLeft) {
    SimDriver d;
    d.startHunt();
    d.run(
        "key 1\nframes 2\nkey 3\nframes 100\nkeydown Q\nframes 5\nkeyup Q\nkey Backspace\nframes "
        "1");
    ASSERT_EQ(d.game().room(), "room_logotipo");
    d.startHunt();
    EXPECT_EQ(d.v().medidorpke, 0);
    EXPECT_EQ(d.v().gtled, 0);
    EXPECT_EQ(d.v().nblasteresquenta, 0);
    EXPECT_EQ(d.v().stoptimer, 0);
    EXPECT_EQ(d.v().yourtime, 1);
}

TEST_F(RecordsDir, BackKeyLeavesTheHuntAndSavesNothing) {
    write("[save1]\nbesttimeini=300\nrbtmil=6\nrbtsec=7\nrbtmin=0\ntotalghosts=2\n");
    const std::string before = readFile(file);
    SimDriver d(1, file);
    d.startHunt();
    d.takeEvents();
    d.run("frames 10\nkey Backspace\nframes 1");
    EXPECT_EQ(d.game().room(), "room_logotipo");
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::RecordsSave), 0);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(d.v().totalghosts, 2);
}

TEST_F(RecordsDir, KeyRRestartsWithSoundOnAndReadsTheRecordsAgain) {
    SimDriver d(1, file);
    d.run("frames 2\npress 100 730\nframes 1\nrelease\nframes 1");  // sound off
    ASSERT_EQ(d.v().ligarsom, 0);
    d.run("press 240 540\nframes 1\nrelease\nframes 1");
    write("[save1]\nbesttimeini=900\nrbtmil=3\nrbtsec=30\nrbtmin=0\ntotalghosts=5\n");
    d.run("key R\nframes 1");
    EXPECT_EQ(d.game().room(), "room_logotipo");
    EXPECT_EQ(d.v().ligarsom, 1);
    EXPECT_EQ(d.v().vibracaoativar, 1);
    EXPECT_EQ(d.v().totalghosts, 5);
    EXPECT_EQ(d.v().besttime, 900);
}

TEST(HuntStart, DebugKeysJumpBetweenPhases) {
    SimDriver d;
    d.startHunt();
    d.run("key 1\nframes 1");
    for (auto kind :
         {"recycle", "ghost", "ghost2", "pke_asas", "pkebg", "pkebt1", "gerador_pkeballs", "pkebt2",
          "pkebt3", "marcadorghost", "pkecursor", "pkebv", "pkeba", "pkebrilho"})
        EXPECT_EQ(d.count(kind), 0) << kind;
    EXPECT_EQ(d.count("nblaster"), 1);
    EXPECT_EQ(d.count("pkebgdead"), 1);
    // Without the meter display nothing lowers the reading: Q adds one a frame up to 100.
    d.run("keydown Q\nframes 10\nkeyup Q\nframes 1");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 10);
    d.run("keydown A\nframes 20\nkeyup A\nframes 1");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 1);
    d.run("key 2\nframes 1\nkey 3\nframes 1\nkey 4\nframes 1");
    EXPECT_GE(d.count("ghosttrap1") + d.count("ghosttrap2"), 1);
    EXPECT_EQ(d.count("gtrap"), 1);
    EXPECT_EQ(d.count("resultadosfinais"), 1);
}

// Each phase key makes its phase's object only while none exists: a hundred presses still
// leave one blaster, one trap, one closing and one results screen, and the count rises once.
TEST(HuntStart, DebugKeysNeverMakeASecondCopyOfAPhaseObject) {
    struct Case {
        const char* before;  // keys that set the phase up first
        const char* key;
        std::vector<const char*> kinds;  // the phase object, under each of its names
    };
    for (const Case& c :
         {Case{"", "1", {"nblaster"}}, Case{"", "2", {"ghosttrap1", "ghosttrap2"}},
          Case{"key 1\nframes 1\n", "2", {"ghosttrap1", "ghosttrap2"}},
          Case{"key 1\nframes 1\n", "3", {"gtrap"}}, Case{"", "4", {"resultadosfinais"}}}) {
        SimDriver d;
        d.startHunt();
        d.run(c.before);
        const double ghostsBefore = d.v().totalghosts;
        for (int i = 0; i < 100; ++i) d.run(std::string("key ") + c.key + "\nframes 1");
        int copies = 0;
        for (const char* kind : c.kinds) copies += d.count(kind);
        EXPECT_EQ(copies, 1) << "key " << c.key;
        EXPECT_LT(d.game().liveEntities().size(), 200u) << "key " << c.key;
        if (std::string_view(c.key) == "4") {
            d.frames(100);
            EXPECT_EQ(d.v().totalghosts, ghostsBefore + 1);
        }
    }
}

TEST(HuntStart, TiltReadOutShowsWhileTheMeterExists) {
    SimDriver d;
    d.startHunt();
    d.run("tilt 0.123 -0.4\nframes 1");
    std::vector<std::string> texts;
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.font == "font_pke01" &&
            op.colour == engine::kBlack && op.text[0] != '0')
            texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"X: 0.12", "Z: -0.40"}));
    d.run("key 1\nframes 1");
    for (const auto& op : d.game().draw().ops()) EXPECT_NE(op.text.rfind("X: ", 0), 0u);
}

}  // namespace
