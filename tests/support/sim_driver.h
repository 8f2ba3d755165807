#pragma once
// Drives the simulator in-process the way a player would, for scenario tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/simulator.h"

namespace testing_support {

class SimDriver {
  public:
    explicit SimDriver(std::uint64_t seed = 1, std::optional<std::string> records = std::nullopt)
        : sim_({seed, std::move(records)}) {}

    // Runs protocol lines (one per line, '#' comments allowed); returns the output lines.
    std::vector<std::string> run(const std::string& script) {
        std::istringstream in(script);
        std::string line, out;
        std::vector<std::string> lines;
        while (std::getline(in, line)) {
            out.clear();
            sim_.command(line, ++lineNo_, out);
            std::istringstream o(out);
            for (std::string l; std::getline(o, l);) lines.push_back(l);
        }
        return lines;
    }
    void frames(int n) { sim_.frames(n); }

    game::Game& game() { return sim_.game(); }
    game::Globals& v() { return sim_.game().v; }
    sim::Simulator& sim() { return sim_; }

    // The first live entity of a kind, cast to its class (null if none).
    template <class T>
    T* first() {
        return dynamic_cast<T*>(game().first(T::kName));
    }
    engine::Entity* first(std::string_view kind) { return game().first(kind); }
    int count(std::string_view kind) { return game().count(kind); }

    // Events since the last call.
    std::vector<platform::Event> takeEvents() { return log().take(); }

    // From the title: press Play and run until the hunt's first frame has run.
    void startHunt() { run("frames 2\npress 240 540\nframes 1\nrelease\nframes 1"); }

  private:
    platform::EventLog& log() { return sim_.game().events(); }
    sim::Simulator sim_;
    int lineNo_ = 0;
};

inline int countOps(const std::vector<platform::Event>& events, platform::Event::Op op) {
    int n = 0;
    for (const auto& e : events) n += e.op == op;
    return n;
}

}  // namespace testing_support
