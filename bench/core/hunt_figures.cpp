// The core's cost a frame over a whole played hunt (the recorded replay), headless, beside its
// floor: the same number of frames of an empty script (the game left on its title). The two
// are played in turns, PASSES times each, so both see the machine as it is.
//   ghosthunt-core-figures PASSES OUTDIR    writes OUTDIR/{hunt,empty}.txt, one frame's
//                                           microseconds a line
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../replay_script.h"
#include "app/sim/simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

using Script = bench::ReplayScript;

void play(const Script& h, std::vector<double>& us) {
    sim::Simulator s({});
    s.useHeader(h.header);
    std::string out;
    int lineNo = 0;
    for (const std::string& line : h.lines) {
        ++lineNo;
        if (line.rfind("frames ", 0) != 0) {
            s.command(line, lineNo, out);
            continue;
        }
        const int n = std::stoi(line.substr(7));
        for (int i = 0; i < n; ++i) {
            const auto t0 = Clock::now();
            s.frames(1);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ghosthunt-core-figures PASSES OUTDIR\n");
        return 2;
    }
    const int passes = std::atoi(argv[1]);
    const std::filesystem::path outDir = argv[2];
    std::filesystem::create_directories(outDir);
    const Script hunt =
        bench::readReplay(GH_SOURCE_DIR "/tests/replays/whole_hunt.sim").value_or(Script{});
    if (hunt.lines.empty()) {
        std::fprintf(stderr, "tests/replays/whole_hunt.sim not found or not readable\n");
        return 1;
    }
    Script empty;
    empty.header = hunt.header;
    empty.frames = hunt.frames;
    empty.lines.push_back("frames " + std::to_string(hunt.frames));
    std::vector<double> huntUs, emptyUs;
    for (int p = 0; p < passes; ++p) {
        play(hunt, huntUs);
        play(empty, emptyUs);
    }
    std::ofstream h(outDir / "hunt.txt"), e(outDir / "empty.txt");
    for (double v : huntUs) h << v << '\n';
    for (double v : emptyUs) e << v << '\n';
    return 0;
}
