#include "app/sdl/shape_batch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {
// Segments for a circle of a given pixel radius: smooth at any size, cheap when small.
int segmentsFor(double pixelRadius) {
    return std::clamp(static_cast<int>(pixelRadius * 0.8), 12, 96);
}
// Lines that meet within this distance (play units) count as joined.
constexpr double kJointTolerance = 1e-3;
}  // namespace

SDL_Color toSdlColour(engine::Colour c, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>((c >> 16) & 0xFF),
                     static_cast<Uint8>(std::lround(a * 255))};
}

void ShapeBatch::triangle(double ax, double ay, double bx, double by, double cx, double cy,
                          SDL_Color c) {
    const SDL_FPoint none{0, 0};
    vertices_.push_back({{static_cast<float>(ax), static_cast<float>(ay)}, c, none});
    vertices_.push_back({{static_cast<float>(bx), static_cast<float>(by)}, c, none});
    vertices_.push_back({{static_cast<float>(cx), static_cast<float>(cy)}, c, none});
}

void ShapeBatch::quad(double x1, double y1, double x2, double y2, double halfWidth, SDL_Color c) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
    triangle(x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, c);
    triangle(x1 + nx, y1 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny, c);
}

void ShapeBatch::disc(double cx, double cy, double radius, SDL_Color c) {
    const int n = segmentsFor(radius);
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double a = i * step, b = (i + 1) * step;
        triangle(cx, cy, cx + radius * std::cos(a), cy + radius * std::sin(a),
                 cx + radius * std::cos(b), cy + radius * std::sin(b), c);
    }
}

void ShapeBatch::ring(double cx, double cy, double radius, double thickness, SDL_Color c) {
    const double outer = radius + thickness / 2, inner = std::max(0.0, radius - thickness / 2);
    const int n = segmentsFor(outer);
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double a = i * step, b = (i + 1) * step;
        const double oax = cx + outer * std::cos(a), oay = cy + outer * std::sin(a);
        const double obx = cx + outer * std::cos(b), oby = cy + outer * std::sin(b);
        const double iax = cx + inner * std::cos(a), iay = cy + inner * std::sin(a);
        const double ibx = cx + inner * std::cos(b), iby = cy + inner * std::sin(b);
        triangle(oax, oay, obx, oby, ibx, iby, c);
        triangle(oax, oay, ibx, iby, iax, iay, c);
    }
}

void ShapeBatch::rect(const engine::DrawOp& op, const Letterbox& box, SDL_Color c) {
    const double l = box.toOutputX(std::min(op.x1, op.x2)),
                 r = box.toOutputX(std::max(op.x1, op.x2));
    const double t = box.toOutputY(std::min(op.y1, op.y2)),
                 b = box.toOutputY(std::max(op.y1, op.y2));
    auto fill = [&](double x1, double y1, double x2, double y2) {
        triangle(x1, y1, x2, y1, x2, y2, c);
        triangle(x1, y1, x2, y2, x1, y2, c);
    };
    if (op.filled) {
        fill(l, t, r, b);
        return;
    }
    // An outline one unit wide, inside the rectangle's edges (never thinner than a pixel).
    const double w = std::min({std::max(box.scale, 1.0), (r - l) / 2, (b - t) / 2});
    fill(l, t, r, t + w);
    fill(l, b - w, r, b);
    fill(l, t + w, l + w, b - w);
    fill(r - w, t + w, r, b - w);
}

void ShapeBatch::add(const engine::DrawOp& op, const Letterbox& box) {
    using K = engine::DrawOp::Kind;
    const SDL_Color c = toSdlColour(op.colour, op.alpha);
    if (op.kind != K::Line) haveLineEnd_ = false;
    switch (op.kind) {
        case K::Rect:
            rect(op, box, c);
            break;
        case K::Circle:
            ring(box.toOutputX(op.x), box.toOutputY(op.y), op.radius * box.scale,
                 std::max(box.scale, 1.0), c);
            break;
        case K::Line: {
            const double halfWidth = std::max(op.width * box.scale, 1.0) / 2;
            const double x1 = box.toOutputX(op.x1), y1 = box.toOutputY(op.y1);
            quad(x1, y1, box.toOutputX(op.x2), box.toOutputY(op.y2), halfWidth, c);
            if (haveLineEnd_ && std::abs(op.x1 - lastX_) < kJointTolerance &&
                std::abs(op.y1 - lastY_) < kJointTolerance)
                disc(x1, y1, halfWidth, c);
            haveLineEnd_ = true;
            lastX_ = op.x2;
            lastY_ = op.y2;
            break;
        }
        default:
            break;
    }
}

void ShapeBatch::flush(SDL_Renderer* renderer) {
    haveLineEnd_ = false;
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    ++calls_;
    vertices_.clear();
}

}  // namespace desktop
