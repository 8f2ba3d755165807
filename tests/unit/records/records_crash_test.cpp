// Kills a process in the middle of saving, again and again: whatever is left on disk must be
// one whole save, never a torn one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/records.h"
#include "platform/ini_store.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

// Same two sets as records_save_crasher.cpp.
const game::Records kSetA{1234, 43, 41, 0, 3};
// Both are saves the game could write; B is the longest text a real save takes.
const game::Records kSetB{107999, 99, 59, 59, 123456789};

std::string savedText(const game::Records& records) {
    platform::MemoryIniStore store;
    game::saveRecords(store, records);
    return store.text();
}

// Starts the crasher and returns its pid once it has finished its first saves, or -1.
pid_t startCrasher(const std::string& tool, const std::string& file) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    char* args[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    char byte = 0;
    ssize_t got = -1;
    if (spawned == 0) {
        do got = ::read(ready[0], &byte, 1);
        while (got < 0 && errno == EINTR);
    }
    ::close(ready[0]);
    if (spawned != 0) return -1;
    if (got != 1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(RecordsCrash, KilledMidSaveLeavesOneWholeSave) {
#ifndef GH_TOOLS_DIR
    GTEST_SKIP() << "built without the tools folder";
#else
    const std::string tool = std::string(GH_TOOLS_DIR) + "/records_save_crasher";
    records_test::ScratchDir dir;
    const std::string file = (dir / "recordes.ini").string();
    const std::string textA = savedText(kSetA);
    const std::string textB = savedText(kSetB);

    // The delays only spread the kills over different points of the save.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t pid = startCrasher(tool, file);
        ASSERT_GT(pid, 0) << "could not start " << tool;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the crasher stopped on its own, status " << status;

        const std::string left = records_test::readBytes(file);
        ASSERT_TRUE(left == textA || left == textB) << "round " << round << " left:\n" << left;
        platform::FileIniStore store(file);
        const game::Records loaded = game::loadRecords(store);
        ASSERT_TRUE(loaded == kSetA || loaded == kSetB) << "round " << round;
    }
#endif
}

}  // namespace
