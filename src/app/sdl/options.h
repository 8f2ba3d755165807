#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::optional<std::string> assetsDir;    // --assets DIR (default: beside the program)
    std::optional<std::string> recordsFile;  // --records FILE
    std::optional<std::uint64_t> seed;       // --seed N
    std::optional<std::string> script;       // --script FILE (with --screenshot: offscreen)
    std::optional<std::string> screenshot;   // --screenshot OUT.png
    double scale = 1;                        // --scale N for screenshots
    std::optional<std::string> record;       // --record FILE: write the session as a script
    std::optional<std::string> replay;       // --replay FILE: watch a recorded script
    bool tiltKeys = false;                   // --tilt-keys: arrows tilt, the pointer does not aim
    bool debugKeys = false;                  // --debug-keys: the developer's keys reach the game
    bool fullscreen = false;                 // --fullscreen: start in fullscreen
    bool reduceFlashing = false;             // --reduce-flashing: the shot's flash softened
    std::optional<std::string> frameLog;     // --frame-log FILE: one line a shown frame
    bool help = false;                       // --help: print kHelp and stop
};

// What --help prints: every option and what the keys do.
extern const char* const kHelp;

// Reads the command line; on a mistake returns nothing and fills `error` (with the usage).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace desktop
