#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

namespace desktop {

// Places rectangles on an atlas page in rows ("shelves"), each as tall as the first thing put
// on it; pictures of about one height share a row. A gap of `padding` pixels keeps filtering
// from blending one picture's edge into its neighbour's.
class ShelfPacker {
  public:
    ShelfPacker(int width, int height, int padding)
        : width_(width), height_(height), padding_(padding) {}

    // Where a w x h rectangle goes, or nothing when the page has no room for it.
    std::optional<SDL_Rect> place(int w, int h);
    // The height of the page in use so far.
    int usedHeight() const { return top_; }
    void reset() {
        shelves_.clear();
        top_ = 0;
    }

  private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_, padding_;
    std::vector<Shelf> shelves_;
    int top_ = 0;
};

}  // namespace desktop
