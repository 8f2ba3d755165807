// `--record FILE` next to the records: the paths it refuses, and a recording that cannot be
// written.
#include "app/sdl/session_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "app/shared/input_state.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

struct ClashCase {
    const char* name;
    // Sets up the folder; returns the --record path and the records file.
    std::function<std::pair<std::string, fs::path>(const ScratchDir&)> make;
    const char* says;  // what the refusal says; null: no clash
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class RecordingPath : public testing::TestWithParam<ClashCase> {};

TEST_P(RecordingPath, IsRefusedWhenItWouldLandOnTheRecords) {
    ScratchDir dir;
    std::ofstream(dir / "recordes.ini") << "[save1]\ntotalghosts=7\n";
    const auto [record, records] = GetParam().make(dir);
    const std::optional<std::string> clash = desktop::recordingClash(record, records);
    if (GetParam().says) {
        ASSERT_TRUE(clash);
        EXPECT_NE(clash->find(GetParam().says), std::string::npos) << *clash;
    } else {
        EXPECT_FALSE(clash) << *clash;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecordingPath,
    testing::Values(ClashCase{"TheRecordsFile",
                              [](const ScratchDir& d) {
                                  return std::pair{d.file("recordes.ini"), d / "recordes.ini"};
                              },
                              "is the records file"},
                    ClashCase{"TheRecordsFileNotYetMade",
                              [](const ScratchDir& d) {
                                  return std::pair{d.file("new.ini"), d / "new.ini"};
                              },
                              "is the records file"},
                    ClashCase{
                        "ThroughAnotherName",
                        [](const ScratchDir& d) {
                            fs::create_directory(d / "sub");
                            return std::pair{d.file("sub/../recordes.ini"), d / "recordes.ini"};
                        },
                        "is the records file"},
                    ClashCase{"ALinkToTheRecords",
                              [](const ScratchDir& d) {
                                  fs::create_symlink(d / "recordes.ini", d / "link.sim");
                                  return std::pair{d.file("link.sim"), d / "recordes.ini"};
                              },
                              "is the records file"},
                    ClashCase{"AHardLinkToTheRecords",
                              [](const ScratchDir& d) {
                                  fs::create_hard_link(d / "recordes.ini", d / "hard.sim");
                                  return std::pair{d.file("hard.sim"), d / "recordes.ini"};
                              },
                              "is the records file"},
                    ClashCase{"ItsCopyOnTheRecords",
                              [](const ScratchDir& d) {
                                  fs::rename(d / "recordes.ini", d / "s.sim.records.ini");
                                  return std::pair{d.file("s.sim"), d / "s.sim.records.ini"};
                              },
                              "which is the records file itself"},
                    ClashCase{"ItsCopyLinkedToTheRecords",
                              [](const ScratchDir& d) {
                                  fs::create_symlink(d / "recordes.ini", d / "s.sim.records.ini");
                                  return std::pair{d.file("s.sim"), d / "recordes.ini"};
                              },
                              "which is the records file itself"},
                    ClashCase{"AnotherFile",
                              [](const ScratchDir& d) {
                                  return std::pair{d.file("hunt.sim"), d / "recordes.ini"};
                              },
                              nullptr},
                    ClashCase{"RecordsInMemory",
                              [](const ScratchDir& d) {
                                  return std::pair{d.file("hunt.sim"), fs::path()};
                              },
                              nullptr}),
    [](const testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

TEST(SessionRecording, AWriteThatFailsIsReportedAtTheEnd) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    desktop::SessionRecording recording(std::string("/dev/full"), fs::path());
    recording.start(7);
    frontend::InputState input;
    for (int i = 0; i < 100; ++i) {
        input.setTilt(i / 100.0, 0);
        recording.frame(input.nextFrame());
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(recording.finish());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "ghosthunt: the recording /dev/full could not be written: No space left on "
              "device\n");
}

TEST(SessionRecording, AWrittenRecordingFinishesWell) {
    ScratchDir dir;
    desktop::SessionRecording recording(dir.file("hunt.sim"), fs::path());
    recording.start(7);
    frontend::InputState input;
    recording.frame(input.nextFrame());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(recording.finish());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::file_size(dir / "hunt.sim") > 0);
}

// A sensor that hands over a number no script can hold: the line is not written, and the
// recording says so rather than ending well with a replay that would go its own way.
TEST(SessionRecording, ALineThatWouldNotReplayIsReportedNotWritten) {
    ScratchDir dir;
    desktop::SessionRecording recording(dir.file("hunt.sim"), fs::path());
    recording.start(7);
    frontend::InputState input;
    input.setTilt(0.25, 0);
    recording.frame(input.nextFrame());
    engine::FrameInput broken = input.nextFrame();
    broken.tiltX = std::numeric_limits<double>::infinity();
    testing::internal::CaptureStderr();
    recording.frame(broken);
    EXPECT_FALSE(recording.finish());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the recording's line \"tilt inf 0\" would not replay as played "
                        "(tilt needs two numbers: tilt X Z); left out"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("lacks lines that would not replay"), std::string::npos) << said;
    std::ifstream in(dir / "hunt.sim");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EXPECT_NE(text.find("tilt 0.25 0\n"), std::string::npos) << text;
}

// The header carries the records the session started from, as their file held them.
TEST(SessionRecording, TheHeaderHoldsTheStartingRecords) {
    ScratchDir dir;
    const std::string records = "[save1]\r\ntotalghosts=3\r\nrbtsec=12\r\n";
    std::ofstream(dir / "recordes.ini", std::ios::binary) << records;
    desktop::SessionRecording recording(dir.file("hunt.sim"), dir / "recordes.ini");
    recording.start(21);
    frontend::InputState input;
    recording.frame(input.nextFrame());
    EXPECT_TRUE(recording.finish());
    std::ifstream in(dir / "hunt.sim");
    std::string line;
    frontend::script::HeaderReader reader;
    while (std::getline(in, line) &&
           reader.line(line) == frontend::script::HeaderReader::Step::Header) {
    }
    EXPECT_EQ(reader.error(), "");
    ASSERT_TRUE(reader.present());
    EXPECT_EQ(reader.header().seed, 21u);
    EXPECT_EQ(reader.header().records, records);
}

}  // namespace
