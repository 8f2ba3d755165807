#include "game/pke/balls.h"

#include <cmath>

#include "engine/approx.h"
#include "game/pke/buttons.h"
#include "game/pke/glows.h"

namespace game {

using engine::approxGe;
using engine::approxLe;

namespace {
// Below this line a ball has reached the buttons.
constexpr double kLandingY = 550;

template <class Button>
void lightButton(Game& g) {
    g.playSound("snd_beep");
    if (const engine::Entity* b = g.first<Button>()) g.create<pkebrilho>(b->x, b->y);
}

engine::Route makeBallRoute() {
    // A quadratic curve pulled toward the upper right corner: the ball sails across the
    // top of the field, then drops onto the right-hand button (398, 592), ending well past
    // the landing line so even the slowest ball lands.
    constexpr double x0 = 40, y0 = 150, cx = 420, cy = 130, x1 = 398, y1 = 575;
    constexpr int kSegments = 16;
    engine::Route r;
    for (int i = 0; i <= kSegments; ++i) {
        const double t = static_cast<double>(i) / kSegments, u = 1 - t;
        r.points.push_back(
            {u * u * x0 + 2 * u * t * cx + t * t * x1, u * u * y0 + 2 * u * t * cy + t * t * y1});
    }
    return r;
}
}  // namespace

int ballPeriod(double r) {
    if (!approxLe(r, 100)) return 5;
    // Our timers count whole frames, so a fractional period is cut down to the frame
    // before it (17.5 frames at a reading of 50 becomes 17): the balls never lag the
    // reading, and the whole-number periods at 0 and 100 are kept exactly.
    return static_cast<int>(std::floor((100 - r) * 0.25 + 5 + engine::kTolerance));
}

double ballSpeed(double r) { return 6.4 * r + 30; }

const engine::Route& ballRoute() {
    static const engine::Route route = makeBallRoute();
    return route;
}

void gerador_pkeballs::created() { setTimer(0, 2); }

void gerador_pkeballs::timerFired(int n) {
    if (n != 0) return;
    if (v().pkemodo == 1)
        g().create<pkebv>(40, 150);
    else if (v().pkemodo == 2)
        g().create<pkeba>(440, 150);
    // Read afresh at every launch, so a new reading paces the next ball.
    setTimer(0, ballPeriod(v().medidorpke));
}

void pkebv::created() { startRoute(&ballRoute(), ballSpeed(v().medidorpke)); }

void pkebv::step() {
    g().create<rastrobv>(x, y);
    if (approxGe(y, kLandingY)) {
        lightButton<pkebt3>(g());
        destroy();
    }
}

void pkebv::leftRoom() { destroy(); }

void pkebv::draw() {
    if (approxLe(y, kLandingY)) drawSelf();
}

void pkeba::created() { motionSet(230, ballSpeed(v().medidorpke)); }

void pkeba::step() {
    g().create<rastroba>(x, y);
    if (approxGe(y, kLandingY)) land();
}

// At the fastest readings one frame's flight can carry the ball past the left edge; it
// still counts as a landing.
void pkeba::leftRoom() { land(); }

void pkeba::land() {
    lightButton<pkebt1>(g());
    destroy();
}

void pkeba::draw() {
    if (approxLe(y, kLandingY)) drawSelf();
}

}  // namespace game
