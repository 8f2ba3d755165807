// Saves two known record sets in turn, for ever, so that a test can kill it at any moment
// and check what the kill left on disk. Usage: records_save_crasher FILE
// After the first two saves it writes one byte to standard output, so the test knows the
// loop is under way before it starts aiming kills at it.

#include <unistd.h>

#include <cstdio>

#include "game/records.h"
#include "platform/ini_store.h"

namespace {

// Same two sets as records_crash_test.cpp.
const game::Records kSetA{1234, 43, 41, 0, 3};
// Both are saves the game could write; B is the longest text a real save takes.
const game::Records kSetB{107999, 99, 59, 59, 123456789};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    platform::FileIniStore store(argv[1]);
    game::saveRecords(store, kSetA);
    game::saveRecords(store, kSetB);
    if (::write(STDOUT_FILENO, "r", 1) != 1) return 1;
    for (;;) {
        game::saveRecords(store, kSetA);
        game::saveRecords(store, kSetB);
    }
}
