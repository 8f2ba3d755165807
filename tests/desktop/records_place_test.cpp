// Where the desktop keeps its records when the system gives no data folder: a valid
// $XDG_DATA_HOME, then the account's home folder, else memory only; never the current folder.
#include "app/sdl/records_place.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// The system as a test sets it up inside a scratch folder: SDL's answer, the environment and
// the password database's home (each a path under the folder, or none).
struct System {
    std::optional<std::string> pref;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
};

struct FallbackCase {
    const char* name;
    std::function<System(const ScratchDir&)> make;
    std::optional<std::string> folder;  // under the scratch folder; none: memory only
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class DataFolder : public testing::TestWithParam<FallbackCase> {};

TEST_P(DataFolder, FallsBackInTheUsualOrder) {
    ScratchDir dir;
    const System system = GetParam().make(dir);
    const desktop::DataFolderSources sources{
        [&] { return system.pref; },
        [&](const char* name) -> const char* {
            return std::string(name) == "XDG_DATA_HOME" && system.xdg ? system.xdg->c_str()
                                                                      : nullptr;
        },
        [&] { return system.home; },
    };
    const std::optional<fs::path> found = desktop::findDataFolder(sources);
    if (GetParam().folder) {
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, dir / *GetParam().folder);
        EXPECT_TRUE(fs::is_directory(*found));
    } else {
        EXPECT_FALSE(found) << *found;
    }
    desktop::Options options;
    const desktop::RecordsPlace place = desktop::recordsPlace(options, sources);
    if (GetParam().folder) {
        EXPECT_EQ(place.file, dir / *GetParam().folder / "recordes.ini");
        EXPECT_EQ(place.note, "");
    } else {
        EXPECT_FALSE(place.file);
        EXPECT_NE(place.note.find("kept in memory only"), std::string::npos) << place.note;
    }
}

// A file where a folder is wanted, as a misconfigured $XDG_DATA_HOME or home can be.
std::string fileAt(const ScratchDir& d, const char* name) {
    std::ofstream(d / name) << "not a folder\n";
    return d.file(name);
}

INSTANTIATE_TEST_SUITE_P(
    Fallback, DataFolder,
    testing::Values(
        FallbackCase{"SdlsFolder",
                     [](const ScratchDir& d) {
                         fs::create_directories(d / "sdl");
                         return System{d.file("sdl"), d.file("xdg"), d.file("home")};
                     },
                     "sdl"},
        FallbackCase{"XdgWhenSdlHasNone",
                     [](const ScratchDir& d) {
                         return System{std::nullopt, d.file("xdg"), d.file("home")};
                     },
                     "xdg/ghosthunt/ghosthunt"},
        FallbackCase{"HomeWhenXdgIsAFile",
                     [](const ScratchDir& d) {
                         return System{std::nullopt, fileAt(d, "xdg"), d.file("home")};
                     },
                     "home/.local/share/ghosthunt/ghosthunt"},
        FallbackCase{"HomeWhenNeitherIsSet",
                     [](const ScratchDir& d) {
                         return System{std::nullopt, std::nullopt, d.file("home")};
                     },
                     "home/.local/share/ghosthunt/ghosthunt"},
        FallbackCase{"HomeWhenXdgIsRelative",
                     [](const ScratchDir& d) {
                         // SDL would answer with a folder under the current one.
                         return System{"relative/ghosthunt/ghosthunt/", "relative", d.file("home")};
                     },
                     "home/.local/share/ghosthunt/ghosthunt"},
        FallbackCase{"MemoryWhenThereIsNoHome",
                     [](const ScratchDir& d) {
                         return System{std::nullopt, fileAt(d, "xdg"), std::nullopt};
                     },
                     std::nullopt},
        FallbackCase{"MemoryWhenTheHomeIsAFile",
                     [](const ScratchDir& d) {
                         return System{std::nullopt, std::nullopt, fileAt(d, "home")};
                     },
                     std::nullopt}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST(DataFolder, RecordsFileGivenIsUsedAsItIs) {
    desktop::Options options;
    options.recordsFile = "elsewhere/r.ini";
    const desktop::RecordsPlace place = desktop::recordsPlace(options);
    EXPECT_EQ(place.file, fs::path("elsewhere/r.ini"));
    EXPECT_EQ(place.note, "");
}

// The real system: SDL, the environment and the password database, with $HOME unset and
// $XDG_DATA_HOME naming a file, run from a scratch folder as the current one (as the player
// "nobody" when this runs as root, whose home does not exist). The records go to the account's
// home or to memory, and nothing is written into the current folder.
TEST(DataFolder, WithNoHomeAndABadXdgNothingLandsInTheCurrentFolder) {
    ScratchDir dir;
    fs::permissions(dir / "", fs::perms::all);
    fs::create_directory(dir / "current");
    fs::permissions(dir / "current", fs::perms::all);
    std::ofstream(dir / "xdg-file") << "not a folder\n";
    fs::permissions(dir / "xdg-file", fs::perms::all);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0) {
            const struct passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(90);
        }
        if (::chdir((dir / "current").c_str()) != 0) ::_exit(91);
        ::unsetenv("HOME");
        ::setenv("XDG_DATA_HOME", (dir / "xdg-file").c_str(), 1);
        const desktop::RecordsPlace place = desktop::recordsPlace(desktop::Options{});
        const std::string answer = place.file ? place.file->string() : "memory";
        if (::write(pipeEnds[1], answer.data(), answer.size()) < 0) ::_exit(92);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_TRUE(fs::is_empty(dir / "current")) << "the records went to the current folder";
    if (answer != "memory") {
        const fs::path file(answer);
        EXPECT_TRUE(file.is_absolute()) << answer;
        EXPECT_EQ(file.filename(), "recordes.ini");
    }
    if (::geteuid() == 0) {
        EXPECT_EQ(answer, "memory") << "nobody has no home to keep them in";
    }
}

}  // namespace
