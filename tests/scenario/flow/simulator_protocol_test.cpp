#include <gtest/gtest.h>

#include "support/sim_driver.h"

namespace {

using testing_support::SimDriver;

const char* const kScript =
    "frames 2\npress 240 540\nframes 1\nrelease\npointer 200 300\nframes 45\ndump state\n"
    "dump draw\nkey 1\nframes 60\ndump events\ndump state\n";

TEST(SimulatorProtocol, SameSeedSameScriptSameBytes) {
    SimDriver a(7), b(7), c(8);
    const auto outA = a.run(kScript), outB = b.run(kScript), outC = c.run(kScript);
    EXPECT_EQ(outA, outB);
    ASSERT_EQ(outA.size(), 4u);
    EXPECT_NE(outA, outC);  // another seed picks other ghost paths
}

TEST(SimulatorProtocol, MalformedLinesAnswerAnErrorAndChangeNothing) {
    SimDriver d;
    const auto out = d.run(
        "frames 0\nframes x\ntilt 1\npointer a b\nkey Z\nrelease\nbogus\ndump nothing\n# ok\n\n");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0].rfind("{\"error\":\"line 1: ", 0), 0u) << out[0];
    EXPECT_EQ(out[6].rfind("{\"error\":\"line 7: unknown command", 0), 0u) << out[6];
    EXPECT_EQ(d.game().frameNumber(), 0);
}

TEST(SimulatorProtocol, DumpsCarryTheDocumentedFields) {
    SimDriver d;
    const auto out = d.run("frames 1\ndump state\ndump draw\ndump events\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NE(out[0].find("\"room\":\"room_logotipo\""), std::string::npos);
    EXPECT_NE(out[0].find("\"globals\":{\"medidorpke\":0,"), std::string::npos);
    EXPECT_NE(out[0].find("\"bbox\":["), std::string::npos);
    EXPECT_NE(out[0].find("\"vars\":{\"ativo\":0}"), std::string::npos);
    EXPECT_NE(out[1].find("{\"op\":\"sprite\",\"sprite\":\"logo\",\"frame\":0,"),
              std::string::npos);
    EXPECT_NE(out[1].find("\"op\":\"text\",\"text\":\"ghosts captured: 0\\nrecord:  9:59:99\""),
              std::string::npos);
    EXPECT_NE(out[2].find("{\"op\":\"room\",\"room\":\"room_inivars\",\"frame\":0}"),
              std::string::npos);
    EXPECT_NE(out[2].find("{\"op\":\"banner_show\",\"x\":0,\"y\":0,\"frame\":0}"),
              std::string::npos);
}

TEST(SimulatorProtocol, QuitStopsTheScript) {
    SimDriver d;
    d.run("frames 1\nquit\nframes 5\n");
    EXPECT_EQ(d.game().frameNumber(), 1);
}

TEST(SimulatorProtocol, KeyIsPressedForOneFrameAndKeydownHolds) {
    SimDriver d;
    d.startHunt();
    d.run("key 1\nframes 1\nkeydown Q\nframes 3");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 3);
    d.run("keyup Q\nframes 3");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 3);
}

TEST(SimulatorProtocol, EveryKeyCommandIsAPressOnTheNextFrame) {
    // Two taps of key 2 on consecutive frames throw two traps.
    SimDriver d;
    d.startHunt();
    d.run("key 2\nframes 1\nkey 2\nframes 1");
    EXPECT_EQ(d.count("ghosttrap1") + d.count("ghosttrap2"), 2);
}

TEST(SimulatorProtocol, AFrameCountBeyondRangeIsAnError) {
    SimDriver d;
    const auto out = d.run("frames 1e30\nframes 99999999999");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].rfind("{\"error\":\"line 1: ", 0), 0u) << out[0];
    EXPECT_EQ(d.game().frameNumber(), 0);
}

}  // namespace

namespace {

TEST(SimulatorProtocol, AReleaseAndANewPressComeUpAndGoDownOnFramesOfTheirOwn) {
    testing_support::SimDriver d;
    d.startHunt();
    d.run("key 1\nframes 50\npress 240 300\nframes 3");
    ASSERT_EQ(d.v().atirando, 1);
    d.run("release\npress 240 300\nframes 1");
    EXPECT_EQ(d.v().atirando, 0);  // the old touch came up first
    d.run("frames 1");
    EXPECT_EQ(d.v().atirando, 1);  // and the new one went down on the next frame
    const auto out = d.run("press 1 1\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("already down"), std::string::npos);
}

}  // namespace

namespace {

// The list of a `dump events` line, as written: the text between its brackets.
std::string eventList(const std::string& dump) {
    const auto open = dump.find("\"events\":[") + 10;
    return dump.substr(open, dump.size() - 2 - open);
}

TEST(SimulatorProtocol, EventsNeverAskedForKeepTheLatestAndTheDumpCountsTheRest) {
    // The search's beeps, unasked for over some twelve minutes of play, against the same play
    // asked about every thousand frames: the late dump lists exactly the latest calls, as the
    // frequent dumps wrote them, and counts the older ones that were dropped.
    const std::string start = "frames 2\npress 240 540\nframes 1\nrelease\nkeydown Q\n";
    testing_support::SimDriver often(3), once(3);
    std::string all;
    int total = 0;
    for (const std::string& dump : often.run(start + [] {
             std::string s;
             for (int i = 0; i < 24; ++i) s += "frames 1000\ndump events\n";
             return s;
         }())) {
        const std::string list = eventList(dump);
        if (list.empty()) continue;
        if (!all.empty()) all += ',';
        all += list;
        for (auto at = list.find("{\"op\":"); at != std::string::npos;
             at = list.find("{\"op\":", at + 1))
            ++total;
    }
    const auto late = once.run(start + "frames 24000\ndump events\ndump events\n");
    ASSERT_EQ(late.size(), 2u);
    const int kept = static_cast<int>(platform::EventLog::kKept);
    ASSERT_GT(total, kept) << "the play must make more calls than the log keeps";
    EXPECT_EQ(
        late[0].rfind(
            "{\"frame\":24003,\"dropped\":" + std::to_string(total - kept) + ",\"events\":[", 0),
        0u)
        << late[0].substr(0, 80);
    const std::string list = eventList(late[0]);
    ASSERT_LT(list.size(), all.size());
    EXPECT_EQ(all.substr(all.size() - list.size()), list);
    EXPECT_EQ(all[all.size() - list.size() - 1], ',');  // whole calls, none cut in two
    // Once read, the log starts afresh, and says nothing of what went before.
    EXPECT_EQ(late[1], "{\"frame\":24003,\"events\":[]}");
}

}  // namespace
