#include "game/steering/steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/approx.h"
#include "engine/geometry.h"
#include "engine/number_text.h"

namespace game::steering {

using engine::approxEq;
using engine::approxGt;
using engine::approxLe;

int hundredths(double tilt) {
    if (!std::isfinite(tilt)) return 0;
    // Beyond ±1 the tables only repeat their ends; the bound keeps the sum inside an int.
    tilt = std::clamp(tilt, -1000.0, 1000.0);
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.2f", tilt);
    double v = 0;
    engine::parseNumber(buf, buf + n, v);
    return static_cast<int>(std::lround(v * 100));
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
