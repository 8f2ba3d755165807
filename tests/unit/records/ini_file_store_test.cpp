// The records file on disk: odd things at its path, files out of the player's reach, saves that
// fail, and leftovers.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

constexpr const char* kUnreadablePrefix = "ghosthunt: cannot read the records in ";
constexpr const char* kNotSavedPrefix = "ghosthunt: records not saved: ";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct PlaceCase {
    const char* name;
    std::function<fs::path(const ScratchDir&)> make;  // returns the records path
    bool thereButUnreadable;                          // said once, and never saved over
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class RecordsFromPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(RecordsFromPlace, ReadsAsDefaultsAndSaysSoOnlyWhenAFileIsThere) {
    ScratchDir dir;
    const fs::path file = GetParam().make(dir);
    platform::FileIniStore store(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::loadRecords(store), Records{});
    EXPECT_EQ(game::loadRecords(store), Records{});
    const std::vector<std::string> said = linesOf(testing::internal::GetCapturedStderr());
    EXPECT_EQ(store.unreadable(), GetParam().thereButUnreadable);
    if (GetParam().thereButUnreadable) {
        ASSERT_EQ(said.size(), 1u) << "one warning however often it is read";
        EXPECT_TRUE(said[0].starts_with(kUnreadablePrefix + file.string() + " (")) << said[0];
    } else {
        EXPECT_TRUE(said.empty()) << "no file is a first start: nothing to say";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostilePlaces, RecordsFromPlace,
    testing::Values(PlaceCase{"Missing", [](const ScratchDir& d) { return d / "recordes.ini"; },
                              false},
                    PlaceCase{"DanglingSymlink",
                              [](const ScratchDir& d) {
                                  fs::create_symlink(d / "nowhere", d / "recordes.ini");
                                  return d / "recordes.ini";
                              },
                              false},
                    PlaceCase{"ParentIsAFile",
                              [](const ScratchDir& d) {
                                  writeBytes(d / "folder", kSavedText);
                                  return d / "folder" / "recordes.ini";
                              },
                              false},
                    PlaceCase{"Directory",
                              [](const ScratchDir& d) {
                                  fs::create_directory(d / "recordes.ini");
                                  return d / "recordes.ini";
                              },
                              true},
                    PlaceCase{"FifoWithoutWriter",
                              [](const ScratchDir& d) {
                                  ::mkfifo((d / "recordes.ini").c_str(), 0600);
                                  return d / "recordes.ini";
                              },
                              true},
                    PlaceCase{"CharacterDevice",
                              [](const ScratchDir&) { return fs::path("/dev/zero"); }, true}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Runs `check` in a child process, as the unprivileged user "nobody" when this runs as root
// (root reads every file; a player's account does not), with its standard error captured.
// Returns the child's exit status and what it wrote to standard error.
std::pair<int, std::string> runAsPlayer(const std::function<int()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {-1, "no pipe"};
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        if (::geteuid() == 0) {
            const struct passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(90);
            if (::setuid(0) == 0) ::_exit(91);  // the drop must be for good
        }
        const int status = check();
        std::fflush(stderr);
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, said};
    return {WEXITSTATUS(status), said};
}

// Something at the records' place that the player's account cannot read. The scratch folder
// is open to everyone, so that a save could land if the store tried one.
struct UnreadableCase {
    const char* name;
    std::function<fs::path(const ScratchDir&)> make;  // returns the records path
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// A file only its owner can read: as root, one that root owns; otherwise one its owner has
// taken every permission from.
void privateFile(const fs::path& file) {
    writeBytes(file, kSavedText);
    fs::permissions(
        file, ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
}

class UnreadableRecords : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableRecords, AreNeverSavedOverAndTheRunSaysSoOnce) {
    ScratchDir dir;
    fs::permissions(dir / "", fs::perms::all);
    const fs::path file = GetParam().make(dir);
    const bool regular = fs::is_regular_file(file);
    const std::string before = regular ? readBytes(file) : "";

    const auto [status, stderrText] = runAsPlayer([&] {
        platform::FileIniStore store(file);
        const bool defaults = game::loadRecords(store) == Records{};
        // A hunt's results, and then the title's reset: both would have replaced the file.
        game::saveRecords(store, Records{16200, 99, 59, 9, 1});
        game::saveRecords(store, Records{});
        return defaults && store.unreadable() ? 0 : 1;
    });
    for (const fs::path& p : {file.parent_path(), file})
        if (::geteuid() != 0) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_EQ(status, 0) << "the records read as the defaults\n" << stderrText;
    const std::vector<std::string> said = linesOf(stderrText);
    ASSERT_EQ(said.size(), 2u) << stderrText;
    EXPECT_TRUE(said[0].starts_with(kUnreadablePrefix + file.string() + " (")) << said[0];
    EXPECT_TRUE(said[0].ends_with("will not save over them")) << said[0];
    EXPECT_EQ(said[1],
              kNotSavedPrefix + file.string() + " could not be read, so it is left as it is");
    EXPECT_EQ(fs::is_regular_file(file), regular);
    if (regular) {
        EXPECT_EQ(readBytes(file), before);
    }
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    ThereButOutOfReach, UnreadableRecords,
    testing::Values(UnreadableCase{"FileOfAnotherAccount",
                                   [](const ScratchDir& d) {
                                       privateFile(d / "recordes.ini");
                                       return d / "recordes.ini";
                                   }},
                    UnreadableCase{"FolderThatCannotBeEntered",
                                   [](const ScratchDir& d) {
                                       fs::create_directory(d / "data");
                                       writeBytes(d / "data" / "recordes.ini", kSavedText);
                                       fs::permissions(d / "data", ::geteuid() == 0
                                                                       ? fs::perms::owner_all
                                                                       : fs::perms::none);
                                       return d / "data" / "recordes.ini";
                                   }},
                    UnreadableCase{"FolderThatCannotBeListed",
                                   [](const ScratchDir& d) {
                                       fs::create_directory(d / "data");
                                       privateFile(d / "data" / "recordes.ini");
                                       fs::permissions(
                                           d / "data",
                                           fs::perms::owner_write | fs::perms::owner_exec |
                                               fs::perms::group_write | fs::perms::group_exec |
                                               fs::perms::others_write | fs::perms::others_exec);
                                       return d / "data" / "recordes.ini";
                                   }},
                    UnreadableCase{"Directory",
                                   [](const ScratchDir& d) {
                                       fs::create_directories(d / "recordes.ini" / "inside");
                                       return d / "recordes.ini";
                                   }},
                    UnreadableCase{"Fifo",
                                   [](const ScratchDir& d) {
                                       ::mkfifo((d / "recordes.ini").c_str(), 0666);
                                       return d / "recordes.ini";
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        return std::string(info.param.name);
    });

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
                    FailureCase{"ParentIsAFile",
                                [](const ScratchDir& d) {
                                    writeBytes(d / "folder", "not a folder");
                                    return d / "folder" / "recordes.ini";
                                }},
                    FailureCase{"FolderMissing",
                                [](const ScratchDir& d) { return d / "gone" / "recordes.ini"; }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
