#pragma once
// Plays a simulator script one frame at a time, so a benchmark can look at every frame.
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/simulator.h"

namespace bench {

// Runs SCRIPT in s, calling onFrame(frameNumber) after every single frame, until it returns
// false or the script ends; false when the script cannot be read.
template <class F>
bool playFrameByFrame(sim::Simulator& s, const std::string& path, F onFrame) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line, out;
    int lineNo = 0, frame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string word;
        int n = 0;
        if ((words >> word) && word == "frames" && (words >> n)) {
            for (int i = 0; i < n; ++i) {
                s.frames(1);
                if (!onFrame(++frame)) return true;
            }
            continue;
        }
        if (line.rfind("dump", 0) == 0) continue;  // the answers are not wanted here
        out.clear();
        if (!s.command(line, lineNo, out)) break;
    }
    return true;
}

// The seed named on a replay script's first line ("# seed N"), or 1.
inline std::uint64_t scriptSeed(const std::string& path) {
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    if (first.rfind("# seed ", 0) == 0) return std::stoull(first.substr(7));
    return 1;
}

}  // namespace bench
