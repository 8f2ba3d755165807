#include "game/flow/hunt_timer.h"

#include <cmath>

#include "engine/approx.h"
#include "game/flow/text_format.h"

namespace game {

using engine::approxEq;

void timer::created() {
    x = 60;
    y = 780;
    milesimos = seconds = minutes = 0;
}

void timer::timerFired(int n) {
    if (n == 0 && v().stoptimer == 0) seconds += 1;
}

void timer::step() {
    if (v().stoptimer == 0) {
        v().yourtime += 1;
        if (!timerRunning(0)) setTimer(0, 30);
        // Thirty steps of 3.33 land on 99.9 only within the tolerance.
        if (!approxEq(milesimos, 99.9)) milesimos += 3.33;
        if (approxEq(milesimos, 99.9)) milesimos = 0;
        if (seconds == 60) {
            minutes += 1;
            seconds = 0;
        }
        if (minutes == 60) minutes = 0;  // the clock has no hours
    }
    if (v().stoptimer == 1 && engine::approxLt(y, 850)) y += 2;
}

void timer::draw() {
    const double hundredths = std::floor(milesimos + engine::kTolerance);
    const std::string text = clockText(minutes, seconds, hundredths, '0');
    auto& d = g().draw();
    d.setFont("font_pke01");
    d.setColour(engine::kBlack);
    d.text(x + 2, y + 2, text);
    d.setColour(engine::kWhite);
    d.text(x, y, text);
    v().ytmil = hundredths;
    v().ytsec = seconds;
    v().ytmin = minutes;
}

void timer::vars(engine::VarSink& s) const {
    report(s, "milesimos", milesimos);
    report(s, "seconds", seconds);
    report(s, "minutes", minutes);
}

}  // namespace game
