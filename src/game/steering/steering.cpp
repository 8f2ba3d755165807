#include "game/steering/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/approx.h"
#include "engine/geometry.h"

namespace game::steering {

using engine::approxEq;
using engine::approxGt;
using engine::approxLe;

int hundredths(double tilt) {
    if (!std::isfinite(tilt)) return 0;
    // Beyond ±1 the tables only repeat their ends; the bound keeps the sum inside an int.
    tilt = std::clamp(tilt, -1000.0, 1000.0);
    // The tilt read as the game's text shows it, "%.2f", read back: the exact value times 100
    // rounded to the nearest whole number, an exact half to the even one. Printing costs a
    // few thousand instructions each frame, so the rounding is done here: the rounded product
    // gives a guess within one of the answer, and a fused multiply-add, rounded only once,
    // tells exactly on which side of each half-way point the tilt lies.
    const double guess = std::nearbyint(tilt * 100);
    const double above = std::fma(tilt, 100, -(guess + 0.5));  // sign of 100 tilt - (guess + ½)
    const double below = std::fma(tilt, 100, -(guess - 0.5));  // sign of 100 tilt - (guess - ½)
    double whole = guess;
    if (above > 0 || (above == 0 && std::fmod(guess, 2) != 0)) whole = guess + 1;
    if (below < 0 || (below == 0 && std::fmod(guess, 2) != 0)) whole = guess - 1;
    return static_cast<int>(whole);
}

double targetX(int tx) {
    // More tilt toward +x moves the target left; one hundredth is two columns inside the
    // sweep, one column at the ends of the positive side.
    if (tx >= 26) return correcaoeixox;
    if (tx >= 1) return correcaoeixox + eixoxespaco * (51 - 2 * tx);
    if (tx == 0) return correcaoeixox + eixoxespaco * 50;
    if (tx >= -24) return correcaoeixox + eixoxespaco * (50 - 2 * tx);
    return correcaoeixox + eixoxespaco * 100;
}

// One branch per row of the table, so rows that land on the same row index stay apart.
// NOLINTBEGIN(bugprone-branch-clone)
double targetY(int tz) {
    int row;
    if (tz >= 90)
        row = 0;
    else if (tz >= 40)
        row = 179 - 2 * tz;
    else if (tz >= 0)
        row = 100;
    else if (tz >= -40)
        row = 0;
    else if (tz >= -90)
        row = -2 * tz - 81;
    else
        row = 100;
    return correcaoeixoz + eixozespaco * row;
}
// NOLINTEND(bugprone-branch-clone)

Result steer(engine::Entity& c, const engine::FrameInput& in) {
    const int tx = hundredths(in.tiltX);
    const int tz = hundredths(in.tiltZ);
    Result r{targetX(tx), targetY(tz), tz >= 0 ? 1.0 : -1.0};
    const double limitX = 2 * eixoxespaco, limitY = 2 * eixozespaco;

    if (approxGt(std::fabs(c.x - r.xx), limitX)) {
        c.x = r.adutor > 0 ? r.xx : 480 - r.xx;
        c.speed = 0;
    }
    if (approxGt(std::fabs(c.y - r.yy), limitY)) {
        c.y = r.yy;
        c.speed = 0;
    }
    const double d = engine::pointDistance(c.x, c.y, r.xx, r.yy);
    if (approxLe(d, limitX) && !approxEq(d, 0))
        c.motionSet(engine::pointDirection(c.x, c.y, r.xx, r.yy), 1);
    if (in.pointerActive) {
        c.x = in.pointerX;
        c.y = in.pointerY;
    }
    return r;
}

}  // namespace game::steering
