#include "app/sdl/shelf_packer.h"

namespace desktop {

std::optional<SDL_Rect> ShelfPacker::place(int w, int h) {
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_) return std::nullopt;
    // The lowest shelf that takes it without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= ph && s.height * 2 <= ph * 3 && width_ - s.x >= pw &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (top_ + ph > height_) return std::nullopt;
        shelves_.push_back({top_, ph, 0});
        top_ += ph;
        best = &shelves_.back();
    }
    const SDL_Rect r{best->x + padding_, best->y + padding_, w, h};
    best->x += pw;
    return r;
}

}  // namespace desktop
