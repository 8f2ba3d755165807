#pragma once
// Plays a simulator script one frame at a time, so a benchmark can look at every frame.
#include <fstream>
#include <string>
#include <variant>

#include "../replay_script.h"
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
        const auto parsed = frontend::script::parseLine(line);
        if (parsed.command) {
            if (auto* run = std::get_if<frontend::script::Frames>(&*parsed.command)) {
                for (int i = 0; i < run->n; ++i) {
                    s.frames(1);
                    if (!onFrame(++frame)) return true;
                }
                continue;
            }
            // The answers are not wanted here.
            if (std::holds_alternative<frontend::script::Dump>(*parsed.command)) continue;
        }
        out.clear();
        if (!s.command(line, lineNo, out)) break;
    }
    return true;
}

// The seed a replay script's header names, or 1.
inline std::uint64_t scriptSeed(const std::string& path) {
    const auto header = scriptHeader(path);
    return header && header->seed ? *header->seed : 1;
}

}  // namespace bench
