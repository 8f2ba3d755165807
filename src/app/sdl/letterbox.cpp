#include "app/sdl/letterbox.h"

#include <algorithm>

#include "engine/world.h"

namespace desktop {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
    Letterbox box;
    const double w = std::max(outputWidth, 1);
    const double h = std::max(outputHeight, 1);
    box.scale = std::min(w / engine::kRoomWidth, h / engine::kRoomHeight);
    box.offsetX = (w - engine::kRoomWidth * box.scale) / 2;
    box.offsetY = (h - engine::kRoomHeight * box.scale) / 2;
    return box;
}

bool Letterbox::inside(double px, double py) const {
    const double x = toPlayX(px), y = toPlayY(py);
    return x >= 0 && x < engine::kRoomWidth && y >= 0 && y < engine::kRoomHeight;
}

}  // namespace desktop
