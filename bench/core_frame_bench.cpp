// The core's cost of one game frame (30 a second leaves 33 ms for everything).
#include <benchmark/benchmark.h>

#include <string>

#include "app/sim/simulator.h"
#include "game/keys.h"

namespace {

void script(sim::Simulator& s, const char* text) {
    std::string out, line;
    int n = 0;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            s.command(line, ++n, out);
            line.clear();
            if (*p == '\0') break;
        } else {
            line += *p;
        }
    }
}

// The search: the cursor sweeping the room, the meter and its balls running.
void BM_CoreFrameSearch(benchmark::State& state) {
    sim::Simulator s({1, std::nullopt});
    script(s, "frames 3\npress 240 540\nframes 1\nrelease\nframes 30\nkeydown Q\nframes 60");
    int i = 0;
    for (auto _ : state) {
        s.game().frame([&] {
            engine::FrameInput in;
            in.pointerActive = true;
            in.pointerX = 40 + (i % 400);
            in.pointerY = 120 + (i % 300);
            in.keyHeld[static_cast<std::size_t>(game::keys::MeterUp)] = true;
            return in;
        }());
        ++i;
    }
}
BENCHMARK(BM_CoreFrameSearch);

// Firing: the blaster's stream with its nodes and orbs, the ghost on the end of it.
void BM_CoreFrameFiring(benchmark::State& state) {
    sim::Simulator s({1, std::nullopt});
    script(s,
           "frames 3\npress 240 540\nframes 1\nrelease\nframes 30\nkey 1\nframes 60\n"
           "pointer 300 250\npress 240 420\nframes 10");
    int i = 0;
    for (auto _ : state) {
        engine::FrameInput in;
        in.pointerActive = true;
        in.pointerX = 100 + (i % 280);
        in.pointerY = 150 + (i % 200);
        in.touchHeld = true;
        in.touchX = 240;
        in.touchY = 420;
        s.game().frame(in);
        ++i;
    }
}
BENCHMARK(BM_CoreFrameFiring);

}  // namespace
