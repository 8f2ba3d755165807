// The records file on disk: odd things at its path, saves that fail, and leftovers.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "game/records.h"
#include "platform/ini_store.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using game::Records;
using records_test::readBytes;
using records_test::ScratchDir;
using records_test::writeBytes;

const Records kSaved{1234, 43, 41, 0, 3};
const std::string kSavedText =
    "[save1]\nbesttimeini=1234\nrbtmil=43\nrbtsec=41\nrbtmin=0\ntotalghosts=3\n";
constexpr const char* kSaveFailurePrefix = "ghosthunt: could not save records to ";

struct PlaceCase {
    const char* name;
    std::function<fs::path(const ScratchDir&)> make;  // returns the records path
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class RecordsFromPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(RecordsFromPlace, ReadsAsDefaults) {
    ScratchDir dir;
    platform::FileIniStore store(GetParam().make(dir));
    EXPECT_EQ(game::loadRecords(store), Records{});
}

INSTANTIATE_TEST_SUITE_P(
    HostilePlaces, RecordsFromPlace,
    testing::Values(PlaceCase{"Missing", [](const ScratchDir& d) { return d / "recordes.ini"; }},
                    PlaceCase{"Directory",
                              [](const ScratchDir& d) {
                                  fs::create_directory(d / "recordes.ini");
                                  return d / "recordes.ini";
                              }},
                    PlaceCase{"FifoWithoutWriter",
                              [](const ScratchDir& d) {
                                  ::mkfifo((d / "recordes.ini").c_str(), 0600);
                                  return d / "recordes.ini";
                              }},
                    PlaceCase{"DanglingSymlink",
                              [](const ScratchDir& d) {
                                  fs::create_symlink(d / "nowhere", d / "recordes.ini");
                                  return d / "recordes.ini";
                              }},
                    PlaceCase{"ParentIsAFile",
                              [](const ScratchDir& d) {
                                  writeBytes(d / "folder", kSavedText);
                                  return d / "folder" / "recordes.ini";
                              }},
                    PlaceCase{"CharacterDevice",
                              [](const ScratchDir&) { return fs::path("/dev/zero"); }}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(RecordsFile, UnreadableFileReadsAsDefaults) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ScratchDir dir;
    writeBytes(dir / "recordes.ini", kSavedText);
    fs::permissions(dir / "recordes.ini", fs::perms::none);
    platform::FileIniStore store(dir / "recordes.ini");
    EXPECT_EQ(game::loadRecords(store), Records{});
}

TEST(RecordsFile, SaveThenLoadGivesBackTheSameBits) {
    ScratchDir dir;
    const Records awkward{0.1 + 0.2, 1e-300, 99.9, -0.0, 16200};
    platform::FileIniStore store(dir / "recordes.ini");
    game::saveRecords(store, awkward);
    // Read through the store itself: the records would take figures no save of a hunt can
    // write (these) for absent.
    platform::FileIniStore again(dir / "recordes.ini");
    again.open();
    auto read = [&](const char* key) { return again.readReal("save1", key, 12345); };
    const Records back{read("besttimeini"), read("rbtmil"), read("rbtsec"), read("rbtmin"),
                       read("totalghosts")};
    again.close();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.besttime), std::bit_cast<std::uint64_t>(0.1 + 0.2));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.btmin), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(back, awkward);
}

TEST(RecordsFile, SaveWritesTheFiveKeysInOrderOverWhateverWasThere) {
    ScratchDir dir;
    writeBytes(dir / "recordes.ini", "[save1]\nextra=1\ntotalghosts=9\n[other]\nx=2\n");
    platform::FileIniStore store(dir / "recordes.ini");
    game::saveRecords(store, kSaved);
    EXPECT_EQ(readBytes(dir / "recordes.ini"), kSavedText);
    EXPECT_EQ(fs::status(dir / "recordes.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(dir / "recordes.ini.tmp"));
}

TEST(RecordsFile, LoadingNeverCreatesTheFile) {
    ScratchDir dir;
    platform::FileIniStore store(dir / "recordes.ini");
    game::loadRecords(store);
    EXPECT_FALSE(fs::exists(dir / "recordes.ini"));
}

TEST(RecordsFile, ASaveNeverWritesThroughALink) {
    // A link at the records' place or at the temporary's: the save lands in a plain file at
    // the records' place, and what either link points to is left as it was.
    for (const char* linkAt : {"recordes.ini", "recordes.ini.tmp"}) {
        ScratchDir dir;
        writeBytes(dir / "elsewhere.txt", "keep me\n");
        fs::create_symlink(dir / "elsewhere.txt", dir / linkAt);
        platform::FileIniStore store(dir / "recordes.ini");
        game::saveRecords(store, kSaved);
        EXPECT_EQ(readBytes(dir / "elsewhere.txt"), "keep me\n") << linkAt;
        EXPECT_FALSE(fs::is_symlink(dir / "recordes.ini")) << linkAt;
        EXPECT_EQ(readBytes(dir / "recordes.ini"), kSavedText) << linkAt;
    }
}

TEST(RecordsFile, StrayTemporaryIsRemovedAtOpen) {
    ScratchDir dir;
    writeBytes(dir / "recordes.ini", kSavedText);
    writeBytes(dir / "recordes.ini.tmp", "[save1]\ntotalg");
    platform::FileIniStore store(dir / "recordes.ini");
    EXPECT_EQ(game::loadRecords(store), kSaved);
    EXPECT_FALSE(fs::exists(dir / "recordes.ini.tmp"));
    EXPECT_EQ(readBytes(dir / "recordes.ini"), kSavedText);
}

TEST(RecordsFile, TemporaryAppearingDuringSessionDoesNotStopTheSave) {
    ScratchDir dir;
    platform::FileIniStore store(dir / "recordes.ini");
    store.open();
    writeBytes(dir / "recordes.ini.tmp", "stale");
    store.writeReal("save1", "totalghosts", 3);
    store.close();
    EXPECT_EQ(readBytes(dir / "recordes.ini"), "[save1]\ntotalghosts=3\n");
}

// Each sets up a folder where a save cannot succeed and returns the records path.
struct FailureCase {
    const char* name;
    std::function<fs::path(const ScratchDir&)> make;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedSave : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedSave, KeepsWhatWasThereAndReportsOneLineEachTime) {
    ScratchDir dir;
    const fs::path file = GetParam().make(dir);
    const bool hadFile = fs::is_regular_file(file);
    const std::string before = hadFile ? readBytes(file) : "";

    platform::FileIniStore store(file);
    testing::internal::CaptureStderr();
    game::saveRecords(store, kSaved);
    game::saveRecords(store, kSaved);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    EXPECT_TRUE(errors.starts_with(kSaveFailurePrefix + file.string() + ": ")) << errors;
    EXPECT_EQ(fs::is_regular_file(file), hadFile);
    if (hadFile) {
        EXPECT_EQ(readBytes(file), before);
    }
    const Records expected = hadFile ? Records{77, 99, 59, 9, 5} : Records{};
    EXPECT_EQ(game::loadRecords(store), expected);
}

INSTANTIATE_TEST_SUITE_P(
    UnwritablePlaces, FailedSave,
    testing::Values(FailureCase{"TemporaryPathIsAFolder",
                                [](const ScratchDir& d) {
                                    writeBytes(d / "recordes.ini",
                                               "[save1]\nbesttimeini=77\ntotalghosts=5");
                                    fs::create_directories(d / "recordes.ini.tmp" / "inside");
                                    return d / "recordes.ini";
                                }},
                    FailureCase{"FileIsAFolder",
                                [](const ScratchDir& d) {
                                    fs::create_directories(d / "recordes.ini" / "inside");
                                    return d / "recordes.ini";
                                }},
                    FailureCase{"ParentIsAFile",
                                [](const ScratchDir& d) {
                                    writeBytes(d / "folder", "not a folder");
                                    return d / "folder" / "recordes.ini";
                                }},
                    FailureCase{"FolderMissing",
                                [](const ScratchDir& d) { return d / "gone" / "recordes.ini"; }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
