#pragma once
#include "engine/entity.h"
#include "engine/input.h"

// Tilt steering shared by both cursors: the device's tilt picks a target point on a fixed
// grid over the upper play area, and the cursor snaps or glides toward it.
namespace game::steering {

inline constexpr double eixoxespaco = 4;      // column spacing
inline constexpr double eixozespaco = 4;      // row spacing
inline constexpr double correcaoeixox = 40;   // x of column 0
inline constexpr double correcaoeixoz = 125;  // y of row 0

// A tilt reduced to whole hundredths, as decimal text with two digits ("%.2f") reads back.
int hundredths(double tilt);
// The target x for an x tilt and the target y for a z tilt, in hundredths.
double targetX(int tx);
double targetY(int tz);

struct Result {
    double xx = 0, yy = 0;  // the frame's target
    double adutor = 1;      // mirror sign: the sign of tz, +1 at 0
};

// The steering step: the chase toward the tilt target; on the desktop (an active pointer)
// the pointer then places the cursor. Leaves the cursor's position and motion.
Result steer(engine::Entity& cursor, const engine::FrameInput& in);

}  // namespace game::steering
