#include "engine/drawlist.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
double clampedAlpha(double a) { return std::min(a, 1.0); }

// Builds an entry straight into the list's storage: the vector constructs its new element from
// this, and the entry the function returns is that element, not a copy of it.
template <class F>
struct InPlace {
    F make;
    operator DrawOp() const { return make(); }  // NOLINT(google-explicit-constructor)
};
template <class F>
InPlace(F) -> InPlace<F>;
}  // namespace

// The list grows here, out of line: with the vector's own growth inlined into every drawing
// call, each call saved and restored the registers that growth needs, a third of a sprite's
// instructions, on a list that has room nearly always.
void DrawList::grow() { ops_.reserve(std::max(ops_.capacity() * 2, kReserved)); }

template <class F>
void DrawList::append(F make) {
    if (ops_.size() == ops_.capacity()) [[unlikely]]
        grow();
    // Told so, the compiler leaves the vector's own growth out of the call.
    if (ops_.size() == ops_.capacity()) __builtin_unreachable();
    ops_.emplace_back(InPlace{make});
}

template <class T>
T* FrameStore<T>::take(std::size_t count) {
    if (count == 0) return nullptr;
    while (block_ < blocks_.size() && blocks_[block_].size - used_ < count) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t size = std::max(kBlockBytes / sizeof(T), count);
        blocks_.push_back({std::make_unique<T[]>(size), size});
        used_ = 0;
    }
    T* at = blocks_[block_].items.get() + used_;
    used_ += count;
    return at;
}

template <class T>
const T* FrameStore<T>::keep(const T* items, std::size_t count) {
    T* at = take(count);
    if (at) std::memcpy(at, items, count * sizeof(T));
    return at;
}
template class FrameStore<char>;
template class FrameStore<DrawPoint>;

DrawOp stripLine(const DrawOp& strip, std::size_t i) {
    const DrawPoint from = strip.points.data[i], to = strip.points.data[i + 1];
    return DrawOp{.kind = DrawOp::Kind::Line,
                  .colour = strip.colour,
                  .sprite = {},
                  .text = {},
                  .x1 = from.x,
                  .y1 = from.y,
                  .width = strip.width,
                  .x2 = to.x,
                  .y2 = to.y,
                  .alpha = strip.alpha};
}

std::vector<DrawOp> asLines(const std::vector<DrawOp>& ops) {
    std::vector<DrawOp> out;
    forEachAsLines(ops, [&](const DrawOp& op) { out.push_back(op); });
    return out;
}

KeptDrawing::KeptDrawing(const std::vector<DrawOp>& ops) : ops_(ops) {
    auto kept = std::make_shared<Kept>();
    std::size_t chars = 0, points = 0;
    for (const DrawOp& op : ops_) {
        if (op.kind == DrawOp::Kind::Text) chars += op.text.size();
        if (op.kind == DrawOp::Kind::LineStrip) points += op.points.count;
    }
    // Neither grows below, so the views taken into them stay put.
    kept->texts.reserve(chars);
    kept->points.reserve(points);
    for (DrawOp& op : ops_) {
        if (op.kind == DrawOp::Kind::Text && !op.text.empty()) {
            const std::size_t at = kept->texts.size();
            kept->texts.append(op.text);
            op.text = std::string_view(kept->texts.data() + at, op.text.size());
        } else if (op.kind == DrawOp::Kind::LineStrip) {
            const std::size_t at = kept->points.size();
            kept->points.insert(kept->points.end(), op.points.data,
                                op.points.data + op.points.count);
            op.points.data = kept->points.data() + at;
        }
    }
    kept_ = std::move(kept);
}

// Each entry is written whole, once, straight into the list: built in a temporary and copied,
// the entry's small fields written just before its wide copy stall the copy on every entry
// (the store can only forward to a load of its own size), which made sprite() the core's
// costliest few lines.
void DrawList::sprite(std::string_view name, int frame, double x, double y, double xscale,
                      double yscale, double angle, Colour tint, double alpha) {
    // Nothing at all is drawn at zero opacity or below.
    if (alpha <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Sprite,
                      .frame = frame,
                      .colour = tint,
                      .sprite = name,
                      .text = {},
                      .x = x,
                      .y = y,
                      .xscale = xscale,
                      .yscale = yscale,
                      .angle = angle,
                      .alpha = clampedAlpha(alpha)};
    });
}

void DrawList::rect(double x1, double y1, double x2, double y2, bool filled) {
    if (alpha_ <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Rect,
                      .filled = filled,
                      .colour = colour_,
                      .sprite = {},
                      .text = {},
                      .x1 = x1,
                      .y1 = y1,
                      .xscale = 1,
                      .x2 = x2,
                      .y2 = y2,
                      .alpha = clampedAlpha(alpha_)};
    });
}

void DrawList::circle(double x, double y, double radius) {
    if (alpha_ <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Circle,
                      .colour = colour_,
                      .sprite = {},
                      .text = {},
                      .x = x,
                      .y = y,
                      .xscale = 1,
                      .radius = radius,
                      .alpha = clampedAlpha(alpha_)};
    });
}

void DrawList::line(double x1, double y1, double x2, double y2, double width) {
    if (alpha_ <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Line,
                      .colour = colour_,
                      .sprite = {},
                      .text = {},
                      .x1 = x1,
                      .y1 = y1,
                      .width = width,
                      .x2 = x2,
                      .y2 = y2,
                      .alpha = clampedAlpha(alpha_)};
    });
}

void DrawList::lineStrip(const Point* points, std::size_t count, double width) {
    const std::span<Point> room = lineStrip(count, width);
    if (!room.empty()) std::memcpy(room.data(), points, count * sizeof(Point));
}

std::span<DrawList::Point> DrawList::lineStrip(std::size_t count, double width) {
    if (alpha_ <= 0 || count < 2) return {};
    DrawPoint* room = points_.take(count);
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::LineStrip,
                      .colour = colour_,
                      .sprite = {},
                      .points = {room, count},
                      .x = 0,
                      .y = 0,
                      .width = width,
                      .angle = 0,
                      .alpha = clampedAlpha(alpha_)};
    });
    return {room, count};
}

std::string_view DrawList::keepText(std::string_view s) {
    const char* kept = texts_.keep(s.data(), s.size());
    return kept ? std::string_view(kept, s.size()) : std::string_view();
}

void DrawList::text(double x, double y, std::string_view s) {
    if (alpha_ <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Text,
                      .colour = colour_,
                      .font = font_,
                      .text = keepText(s),
                      .x = x,
                      .y = y,
                      .xscale = 1,
                      .angle = 0,
                      .alpha = clampedAlpha(alpha_)};
    });
}

}  // namespace engine
