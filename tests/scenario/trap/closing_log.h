#pragma once
// A frame-by-frame log of the trap's closing, from the capture on.
#include <string_view>
#include <vector>

#include "scenario/trap/trap_support.h"

namespace trap_test {

using testing_support::SimDriver;

// What one frame of the closing left behind.
struct Frame {
    double gtled = 0, gtled2 = 0, gtled2ativ = 0, stoptimer = 0, yourtime = 0;
    int panel = 0, off = 0, red = 0, yellow = 0;
    bool stripes = false;
    int results = 0;
    std::vector<Event> events;
};

inline Frame observe(SimDriver& d) {
    Frame f;
    f.gtled = d.v().gtled;
    f.gtled2 = d.v().gtled2;
    f.gtled2ativ = d.v().gtled2ativ;
    f.stoptimer = d.v().stoptimer;
    f.yourtime = d.v().yourtime;
    f.panel = drawn(d, "gtrap");
    f.off = drawn(d, "spr_ledoff");
    f.red = drawn(d, "spr_ledred");
    f.yellow = drawn(d, "spr_ledyellow");
    f.stripes = d.count("gtlistraesq") == 1 && d.count("gtlistradir") == 1;
    f.results = d.count("resultadosfinais");
    f.events = d.takeEvents();
    return f;
}

// Frame 0 is the capture; frames 1..n follow it.
inline std::vector<Frame> closing(SimDriver& d, int n) {
    std::vector<Frame> log;
    d.game().create("ghostdead", 240, 300);
    log.push_back(observe(d));
    for (int k = 1; k <= n; ++k) {
        d.frames(1);
        log.push_back(observe(d));
    }
    return log;
}

inline std::size_t indexOf(const std::vector<Event>& ev, Event::Op op, std::string_view name,
                           int fx) {
    for (std::size_t i = 0; i < ev.size(); ++i)
        if (ev[i].op == op && ev[i].name == name && ev[i].effect == fx) return i;
    return ev.size();
}

}  // namespace trap_test
