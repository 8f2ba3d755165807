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

std::string_view FrameTexts::keep(std::string_view s) {
    if (s.empty()) return {};
    while (block_ < blocks_.size() && blocks_[block_].size - used_ < s.size()) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t size = std::max(kBlockSize, s.size());
        blocks_.push_back({std::make_unique<char[]>(size), size});
        used_ = 0;
    }
    char* at = blocks_[block_].chars.get() + used_;
    std::memcpy(at, s.data(), s.size());
    used_ += s.size();
    return {at, s.size()};
}

KeptDrawing::KeptDrawing(const std::vector<DrawOp>& ops) : ops_(ops) {
    std::size_t total = 0;
    for (const DrawOp& op : ops_) total += op.text.size();
    auto texts = std::make_shared<std::string>();
    texts->reserve(total);  // it never grows below, so the views taken into it stay put
    for (DrawOp& op : ops_) {
        if (op.text.empty()) continue;
        const std::size_t at = texts->size();
        texts->append(op.text);
        op.text = std::string_view(texts->data() + at, op.text.size());
    }
    texts_ = std::move(texts);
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
                      .x1 = x1,
                      .y1 = y1,
                      .width = width,
                      .x2 = x2,
                      .y2 = y2,
                      .alpha = clampedAlpha(alpha_)};
    });
}

void DrawList::lineStrip(const Point* points, std::size_t count, double width) {
    if (alpha_ <= 0 || count < 2) return;
    const double alpha = clampedAlpha(alpha_);
    for (std::size_t i = 1; i < count; ++i) {
        const Point from = points[i - 1], to = points[i];
        append([&] {
            return DrawOp{.kind = DrawOp::Kind::Line,
                          .colour = colour_,
                          .sprite = {},
                          .x1 = from.x,
                          .y1 = from.y,
                          .width = width,
                          .x2 = to.x,
                          .y2 = to.y,
                          .alpha = alpha};
        });
    }
}

void DrawList::text(double x, double y, std::string_view s) {
    if (alpha_ <= 0) return;
    append([&] {
        return DrawOp{.kind = DrawOp::Kind::Text,
                      .colour = colour_,
                      .font = font_,
                      .text = texts_.keep(s),
                      .x = x,
                      .y = y,
                      .xscale = 1,
                      .angle = 0,
                      .alpha = clampedAlpha(alpha_)};
    });
}

}  // namespace engine
