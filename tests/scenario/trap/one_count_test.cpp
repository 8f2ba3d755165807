// One hunt counts its ghost once, however the debug keys and the capture bring its end about:
// one results screen, one save, one more ghost.
#include <gtest/gtest.h>

#include <string>

#include "support/sim_driver.h"

namespace {

using platform::Event;
using testing_support::countOps;
using testing_support::SimDriver;

struct EndingCase {
    const char* name;
    const char* script;  // played from the hunt's first frame; "capture" makes the ghostdead
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class OneHunt : public testing::TestWithParam<EndingCase> {};

TEST_P(OneHunt, CountsItsGhostOnceAndSavesOnce) {
    SimDriver d(6);
    d.startHunt();
    d.takeEvents();
    std::string script = GetParam().script;
    for (std::size_t at = 0; at < script.size();) {
        const std::size_t end = script.find('\n', at);
        const std::string line = script.substr(at, end - at);
        if (line == "capture")
            d.game().create("ghostdead", 240, 300);
        else
            d.run(line);
        at = end == std::string::npos ? script.size() : end + 1;
    }
    d.run("frames 400");
    EXPECT_EQ(d.count("resultadosfinais"), 1);
    EXPECT_EQ(d.count("totalghosts"), 1);
    EXPECT_EQ(d.v().totalghosts, 1);
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::RecordsSave), 1);
}

INSTANTIATE_TEST_SUITE_P(
    DebugKeys, OneHunt,
    testing::Values(
        EndingCase{"ResultsThenClosing", "key 4\nframes 70\nkey 3\nframes 1"},
        EndingCase{"ResultsThenClosingAtOnce", "key 4\nframes 1\nkey 3\nframes 1"},
        EndingCase{"ClosingThenResultsBeforeItsOwn", "key 3\nframes 10\nkey 4\nframes 1"},
        EndingCase{"ResultsThenACapture", "key 1\nframes 2\nkey 4\nframes 70\ncapture\nframes 1"},
        EndingCase{"ACaptureThenResults", "key 1\nframes 2\ncapture\nframes 30\nkey 4\nframes 1"},
        EndingCase{"ResultsThenANewBlasterAndACapture",
                   "key 4\nframes 70\nkey 1\nframes 45\ncapture\nframes 1"}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

}  // namespace
