// The core's two figures over a whole played hunt (the recorded replay), headless: its worst
// frame, and how much faster than real time it plays. Both print beside their goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/sim/simulator.h"
#include "replay_script.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWorstFrameGoalUs = 8;
constexpr double kRealTimeGoal = 10000;
constexpr double kFramesPerSecond = 30;

using Hunt = bench::ReplayScript;

// The recorded hunt; no lines when it cannot be read.
const Hunt& recordedHunt() {
    static const Hunt hunt =
        bench::readReplay(GH_SOURCE_DIR "/tests/replays/whole_hunt.sim").value_or(Hunt{});
    return hunt;
}

// Plays the hunt, calling onFrame(index, seconds, simulator) after each frame with the time
// that frame took; returns the time of the frames alone.
template <class F>
double play(const Hunt& h, F onFrame) {
    sim::Simulator s({});
    s.useHeader(h.header);
    std::string out;
    double total = 0;
    int index = 0, lineNo = 0;
    for (const std::string& line : h.lines) {
        ++lineNo;
        if (line.rfind("frames ", 0) == 0) {
            const int n = std::stoi(line.substr(7));
            for (int i = 0; i < n; ++i) {
                const auto t0 = Clock::now();
                s.frames(1);
                const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
                total += dt;
                onFrame(index++, dt, s);
            }
        } else {
            s.command(line, lineNo, out);
        }
    }
    return total;
}

// The busiest frame of the hunt (the first firing frame: the stream, its orbs, the ghost and
// the meter at once). Each frame's cost is its best over every pass, which strips the noise
// of a shared machine; the figure is the largest of those bests, so it is the worst frame and
// not an average.
void BM_CoreWorstFrameOfHunt(benchmark::State& state) {
    const Hunt& h = recordedHunt();
    if (h.frames == 0) {
        state.SkipWithError("tests/replays/whole_hunt.sim not found or not readable");
        return;
    }
    std::vector<double> best(static_cast<std::size_t>(h.frames),
                             std::numeric_limits<double>::infinity());
    std::vector<std::size_t> entries(best.size());
    for (auto _ : state) {
        const double total = play(h, [&](int i, double dt, sim::Simulator& s) {
            const auto k = static_cast<std::size_t>(i);
            best[k] = std::min(best[k], dt);
            entries[k] = s.game().draw().ops().size();
        });
        state.SetIterationTime(total);
    }
    const auto worst = std::max_element(best.begin(), best.end()) - best.begin();
    const auto busiest = std::max_element(entries.begin(), entries.end()) - entries.begin();
    const double worstUs = best[static_cast<std::size_t>(worst)] * 1e6;
    state.counters["worst_us"] = worstUs;
    state.counters["goal_us"] = kWorstFrameGoalUs;
    state.SetLabel("worst frame " + std::to_string(worst + 1) + " (" +
                   std::to_string(entries[static_cast<std::size_t>(worst)]) +
                   " draw entries; most entries: frame " + std::to_string(busiest + 1) + ", " +
                   std::to_string(entries[static_cast<std::size_t>(busiest)]) + "), " +
                   std::to_string(worstUs).substr(0, 5) +
                   " us, goal <= 8 us: " + (worstUs <= kWorstFrameGoalUs ? "met" : "NOT met"));
}
BENCHMARK(BM_CoreWorstFrameOfHunt)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// The whole hunt's frames against the clock it stands for (30 frames a second): the median
// pass, so one lucky pass does not make the figure.
void BM_CoreHuntRealTime(benchmark::State& state) {
    const Hunt& h = recordedHunt();
    if (h.frames == 0) {
        state.SkipWithError("tests/replays/whole_hunt.sim not found or not readable");
        return;
    }
    std::vector<double> passes;
    for (auto _ : state) {
        const double total = play(h, [](int, double, sim::Simulator&) {});
        passes.push_back(total);
        state.SetIterationTime(total);
    }
    std::sort(passes.begin(), passes.end());
    const double median = passes[passes.size() / 2];
    const double times = h.frames / kFramesPerSecond / median;
    state.counters["x_real_time"] = times;
    state.counters["goal_x"] = kRealTimeGoal;
    state.SetLabel(std::to_string(h.frames) + " frames, " +
                   std::to_string(static_cast<long>(times)) + "x real time (best pass " +
                   std::to_string(static_cast<long>(h.frames / kFramesPerSecond / passes[0])) +
                   "x), goal >= 10000x: " + (times >= kRealTimeGoal ? "met" : "NOT met"));
}
BENCHMARK(BM_CoreHuntRealTime)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
