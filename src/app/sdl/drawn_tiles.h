#pragma once
#include <SDL.h>

#include <vector>

namespace desktop {

// Which parts of the window a frame drew over the room's backdrop, in square tiles: on SDL's
// software renderer the window keeps its pixels from one present to the next, so the next
// frame needs the backdrop back only there, not over the whole window.
class DrawnTiles {
  public:
    static constexpr int kSide = 16;  // output pixels

    // Nothing drawn yet, over an output of w x h pixels.
    void reset(int w, int h);
    // Something was drawn somewhere in [x0, x1) x [y0, y1) (output pixels, in any order and
    // between pixels): every tile it may touch, with a pixel to spare for rounding, is marked.
    void mark(double x0, double y0, double x1, double y1);
    // The marked tiles within `within`, as rectangles: each row of tiles' runs of marked ones.
    template <class F>
    void eachRun(const SDL_Rect& within, F onRun) const {
        for (int ty = 0; ty < rows_; ++ty)
            for (int tx = 0; tx < columns_;) {
                if (!tiles_[static_cast<std::size_t>(ty * columns_ + tx)]) {
                    ++tx;
                    continue;
                }
                const int first = tx;
                while (tx < columns_ && tiles_[static_cast<std::size_t>(ty * columns_ + tx)]) ++tx;
                SDL_Rect run{first * kSide, ty * kSide, (tx - first) * kSide, kSide};
                if (SDL_IntersectRect(&run, &within, &run)) onRun(run);
            }
    }

  private:
    int columns_ = 0, rows_ = 0;
    std::vector<unsigned char> tiles_;
};

}  // namespace desktop
