#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/sdl/input_recorder.h"
#include "app/sim/simulator.h"
#include "desktop/played_hunt.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::uint64_t kSeed = 4242;

// What the desktop game plays (its inputs straight into the core) and what the simulator
// replays from the recorded script end in the same state, byte for byte.
TEST(RecordReplay, ARecordedSessionReplaysToTheSameState) {
    std::ostringstream script;
    sim::Simulator played({kSeed, std::nullopt});
    std::string midState;
    {
        desktop::InputRecorder recorder(script, kSeed);
        const auto frames = desktop_testing::playedHunt();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            recorder.frame(frames[i]);
            played.game().frame(frames[i]);
        }
    }
    sim::Simulator replayed({kSeed, std::nullopt});
    std::istringstream in(script.str());
    std::ostringstream errors;
    replayed.run(in, errors);
    EXPECT_EQ(errors.str(), "") << "the recorded script has lines the simulator refuses";
    EXPECT_EQ(replayed.game().frameNumber(), played.game().frameNumber());
    EXPECT_EQ(replayed.dumpState(), played.dumpState());
    EXPECT_EQ(replayed.dumpDraw(), played.dumpDraw());
    EXPECT_EQ(replayed.dumpEvents(), played.dumpEvents());
}

// The script alone is enough: the simulator takes the seed and the records from its header.
TEST(RecordReplay, ARecordingReplaysFromItsHeaderAlone) {
    testing_support::ScratchDir dir;
    const std::string records = "[save1]\r\ntotalghosts=4\r\nrbtmin=2\r\n";
    const std::string file = (dir / "recordes.ini").string();
    std::ofstream(file, std::ios::binary) << records;
    std::ostringstream script;
    sim::Simulator played({kSeed, file});
    {
        desktop::InputRecorder recorder(script, kSeed, file, records);
        const auto frames = desktop_testing::playedHunt();
        for (const auto& frame : frames) {
            recorder.frame(frame);
            played.game().frame(frame);
        }
        EXPECT_FALSE(recorder.failed());
    }
    sim::Simulator replayed({});
    std::istringstream in(script.str());
    std::ostringstream errors;
    EXPECT_EQ(replayed.run(in, errors), 0);
    EXPECT_EQ(errors.str(), "") << "the recorded script has lines the simulator refuses";
    EXPECT_EQ(replayed.game().frameNumber(), played.game().frameNumber());
    EXPECT_EQ(replayed.dumpState(), played.dumpState());
    EXPECT_EQ(replayed.dumpEvents(), played.dumpEvents());
}

TEST(RecordReplay, TheScriptNamesItsSeedAndFoldsIdleFrames) {
    std::ostringstream script;
    {
        desktop::InputRecorder recorder(script, 99);
        frontend::InputState s;
        for (int i = 0; i < 40; ++i) recorder.frame(s.nextFrame());
        s.touchDown(10.25, 20.5);
        recorder.frame(s.nextFrame());
        s.touchUp();
        recorder.frame(s.nextFrame());
        s.setTilt(0.1, -0.37);
        for (int i = 0; i < 3; ++i) recorder.frame(s.nextFrame());
    }
    const std::string text = script.str();
    EXPECT_EQ(text.rfind("# ghosthunt script 1\n# seed 99\n", 0), 0u) << text;
    EXPECT_NE(text.find("frames 40\npress 10.25 20.5\nframes 1\nrelease\nframes 1\n"
                        "tilt 0.1 -0.37\nframes 3\n"),
              std::string::npos)
        << text;
}

TEST(RecordReplay, TheScriptSaysWhichRecordsItStartedFrom) {
    std::ostringstream fresh, kept;
    { desktop::InputRecorder recorder(fresh, 5); }
    { desktop::InputRecorder recorder(kept, 5, std::string("hunt.sim.records.ini")); }
    EXPECT_NE(fresh.str().find("started with no records"), std::string::npos) << fresh.str();
    EXPECT_NE(kept.str().find("--records COPY"), std::string::npos) << kept.str();
    EXPECT_NE(kept.str().find("hunt.sim.records.ini"), std::string::npos) << kept.str();
}

TEST(RecordReplay, NumbersReadBackExactly) {
    for (double v : {0.1, 1.0 / 3, -0.37, 239.99999999999997, 1e-7, 480.0})
        EXPECT_EQ(std::stod(desktop::exactNumber(v)), v);
}

}  // namespace
