/*
 * Sizes and clears a grid of one-byte flags in reset, which mark then sets for the tiles a box may
 * touch, erring toward too many.
 */
#include "app/sdl/drawn_tiles.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void DrawnTiles::reset(int w, int h) {
    // Rounded up so that a partly covered edge tile counts: 481 pixels give 31 columns.
    columns_ = std::max(0, (w + kSide - 1) / kSide);
    rows_ = std::max(0, (h + kSide - 1) / kSide);
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

void DrawnTiles::mark(double x0, double y0, double x1, double y1) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
        // Nowhere in particular: anywhere.
        x0 = y0 = -1e9;
        x1 = y1 = 1e9;
    }
    // A span from 16 to 32 becomes 15 to 33, marking columns 0 to 2.
    const double left = std::min(x0, x1) - 1, right = std::max(x0, x1) + 1;
    const double top = std::min(y0, y1) - 1, bottom = std::max(y0, y1) + 1;
    auto tile = [](double v, int n) {
        // Clamped before the cast, which is undefined beyond int's range; -1 and n lie just off
        // the grid, so a box wholly outside it leaves the loops empty.
        return static_cast<int>(std::clamp(std::floor(v / kSide), -1.0, static_cast<double>(n)));
    };
    const int c0 = std::max(0, tile(left, columns_)),
              c1 = std::min(columns_ - 1, tile(right, columns_));
    const int r0 = std::max(0, tile(top, rows_)), r1 = std::min(rows_ - 1, tile(bottom, rows_));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            tiles_[static_cast<std::size_t>(r * columns_ + c)] = 1;
        }
}

}  // namespace desktop
