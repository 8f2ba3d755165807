#include "app/sdl/draw_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/sdl/pixel_blend.h"
#include "engine/world.h"

namespace desktop {

namespace {

// A name the manifest does not know is drawn as a placeholder of this size, centred.
constexpr double kUnknownSpriteSize = 32;
// Lines that meet within this distance (play units) count as joined.
constexpr double kJointTolerance = 1e-3;
// A filled rectangle of at least this many output pixels is drawn as a fill on the software
// renderer; smaller ones, and every one on a GPU renderer, join the run around them.
constexpr double kLargeFill = 64 * 64;
// A faded picture of at least this many output pixels may be drawn from a faded copy.
constexpr double kFadedCopyArea = 480 * 200;
// A picture of at least this many play-area units is copied where copies are faster.
constexpr double kCopiedArea = 128 * 128;
// A turned picture of at least this many output pixels is sampled into a picture of its own
// where copies are faster (smaller ones cost SDL's triangles little).
constexpr double kTurnedCopyArea = 100 * 100;
// A sharp bend's mitre is cut at this many half-widths from the joint.
constexpr double kMitreLimit = 4;

// Segments for a circle of a given pixel radius: smooth at any size, cheap when small.
int segmentsFor(double pixelRadius) {
    return std::clamp(static_cast<int>(pixelRadius * 0.8), 12, 96);
}

// Within a hundredth of a pixel of a whole one.
bool onPixel(double v) { return std::abs(v - std::round(v)) < 0.01; }

SDL_FPoint at(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

bool joined(const engine::DrawOp& a, const engine::DrawOp& b) {
    return std::abs(b.x1 - a.x2) < kJointTolerance && std::abs(b.y1 - a.y2) < kJointTolerance;
}

bool sameStyle(const engine::DrawOp& a, const engine::DrawOp& b) {
    return a.colour == b.colour && a.alpha == b.alpha && a.width == b.width;
}

// An opaque picture drawn whole and upright covers what lies under it, so it is copied
// without blending (a full-screen backdrop costs a fraction on the software renderer).
bool covers(const SpriteBank::Frame& f, const engine::DrawOp& op) {
    return f.opaque && toSdlColour(op.colour, op.alpha).a == 255 && std::fmod(op.angle, 360.0) == 0;
}

}  // namespace

void DrawRenderer::sprite(const engine::DrawOp& op, const Letterbox& box) {
    SpriteBank::Frame f = sprites_.frame(op.sprite, op.frame);
    if (!f.texture) return;
    SDL_Color colour = toSdlColour(op.colour, op.alpha);
    // A large picture faded and upright (the dead room coming in, a flash spreading): blended
    // straight onto the window with its opacity built in as it goes where that can be done,
    // else drawn from a copy with its opacity built in, where that is faster.
    const double drawnArea = (f.info ? f.info->width * f.info->height : 0) *
                             std::abs(op.xscale * op.yscale) * box.scale * box.scale;
    const bool fadedLarge = f.info && !f.opaque && colour.a > 0 && colour.a < 255 &&
                            (op.colour & 0xFFFFFF) == 0xFFFFFF && std::fmod(op.angle, 360.0) == 0 &&
                            drawnArea >= kFadedCopyArea;
    const double w = f.info ? f.info->width : kUnknownSpriteSize;
    const double h = f.info ? f.info->height : kUnknownSpriteSize;
    const double ox = f.info ? f.info->originX : w / 2;
    const double oy = f.info ? f.info->originY : h / 2;
    // The part of the picture its page holds (its clear margins are left off).
    const SDL_FRect v =
        f.visible.w > 0 ? f.visible : SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Upright at the size it was made for (the window's), on whole pixels, and large enough
    // that filling its triangles would cost more than a call: a copy, pixel for pixel. (On a
    // GPU, between pixels it is drawn filtered, as it was made to be seen; small ones stay in
    // the run.)
    double cx = box.toOutputX(op.x), cy = box.toOutputY(op.y);
    double left = cx + (v.x - ox) * box.scale, top = cy + (v.y - oy) * box.scale;
    const bool ownSize = std::fmod(op.angle, 360.0) == 0 && op.xscale == 1 && op.yscale == 1 &&
                         f.place.w == static_cast<int>(std::lround(v.w * box.scale)) &&
                         f.place.h == static_cast<int>(std::lround(v.h * box.scale));
    // SDL's software renderer fills a picture's triangles with its texels taken nearest,
    // counted from the pixel its left and top edges fall in: at its own size between pixels
    // it covers much the same pixels as copied from that pixel, where it is a copy and not
    // triangles filled pixel by pixel.
    if (ownSize && batch_.copiesAreFaster() && !(onPixel(left) && onPixel(top))) {
        const double dx = std::floor(left) - left, dy = std::floor(top) - top;
        cx += dx, cy += dy, left += dx, top += dy;
    }
    const bool pixelForPixel = ownSize && onPixel(left) && onPixel(top);
    const SDL_Rect to{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                      f.place.w, f.place.h};
    if (fadedLarge) {
        // A whole-screen copy with the fade built in would cost a backdrop's memory beside
        // the backdrops, at the very moment one room gives way to the next.
        if (pixelForPixel && batch_.copiesAreFaster() && w * h >= kCopiedArea &&
            batch_.copyFaded(f.texture, f.place, to, colour.a))
            return;
        if (const SpriteBank::Frame copy = sprites_.faded(op.sprite, op.frame, colour.a);
            copy.texture) {
            f = copy;
            colour.a = 255;
        }
    }
    const SDL_BlendMode blend = covers(f, op) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // A picture with a texture of its own (a room's backdrop) breaks the run anyway; drawn
    // pixel for pixel it is sampled nearest, which a software OpenGL does several times
    // faster than filtering, and which gives the same pixels.
    const bool ownTexture = f.uv.x == 0 && f.uv.y == 0 && f.uv.w == 1 && f.uv.h == 1;
    if (pixelForPixel && (batch_.copiesAreFaster() ? w * h >= kCopiedArea : ownTexture)) {
        copyOpaque(f.texture, f.place, to, colour, blend, !batch_.copiesAreFaster());
        return;
    }

    // The picture's corners about its origin, scaled (a negative scale mirrors about the
    // origin) and turned counter-clockwise on screen, where y grows downward.
    const double rad = op.angle * std::numbers::pi / 180;
    const double c = op.angle == 0 ? 1 : std::cos(rad), s = op.angle == 0 ? 0 : std::sin(rad);
    auto corner = [&](double lx, double ly) {
        const double x = lx * op.xscale * box.scale, y = ly * op.yscale * box.scale;
        return at(cx + x * c + y * s, cy - x * s + y * c);
    };
    const double x0 = v.x - ox, y0 = v.y - oy, x1 = x0 + v.w, y1 = y0 + v.h;
    // Turned, on the software renderer: sampled straight onto the window, or where that cannot
    // be and it is large, once into a picture of its own.
    if (batch_.copiesAreFaster() && std::fmod(op.angle, 360.0) != 0 && f.info &&
        batch_.turned(turned_, f.texture, f.place, corner(x0, y0), corner(x1, y0), corner(x0, y1),
                      colour, clip_))
        return;
    if (batch_.copiesAreFaster() && std::fmod(op.angle, 360.0) != 0 && f.info &&
        drawnArea >= kTurnedCopyArea)
        if (const auto turned = turned_.make(f.texture, f.place, corner(x0, y0), corner(x1, y0),
                                             corner(x0, y1), colour, clip_)) {
            batch_.copy(turned->texture, turned->from, turned->to, {255, 255, 255, 255},
                        SDL_BLENDMODE_BLEND);
            return;
        }
    // Upright on the software renderer (small, stretched or mirrored): sampled straight onto
    // the window.
    if (std::fmod(op.angle, 360.0) == 0 && f.info &&
        batch_.sample(f.texture, f.place,
                      at(cx + x0 * op.xscale * box.scale, cy + y0 * op.yscale * box.scale),
                      at(cx + x1 * op.xscale * box.scale, cy + y1 * op.yscale * box.scale), colour))
        return;
    const float u0 = f.uv.x, v0 = f.uv.y, u1 = f.uv.x + f.uv.w, v1 = f.uv.y + f.uv.h;
    batch_.use(f.texture, blend);
    batch_.quad({corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)},
                {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, colour);
}

void DrawRenderer::copyOpaque(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                              SDL_Color c, SDL_BlendMode blend, bool nearest) {
    const bool plain = blend == SDL_BLENDMODE_NONE && c.r == 255 && c.g == 255 && c.b == 255;
    if (!batch_.copiesAreFaster() && plain) {
        batch_.flush();  // the blit comes after what is queued
        if (blit_.copy(texture, from, to)) return;
    }
    batch_.copy(texture, from, to, c, blend, nearest);
}

void DrawRenderer::rect(const engine::DrawOp& op, const Letterbox& box) {
    const SDL_Color c = toSdlColour(op.colour, op.alpha);
    const double l = box.toOutputX(std::min(op.x1, op.x2)),
                 r = box.toOutputX(std::max(op.x1, op.x2));
    const double t = box.toOutputY(std::min(op.y1, op.y2)),
                 b = box.toOutputY(std::max(op.y1, op.y2));
    if (op.filled && batch_.copiesAreFaster() && (r - l) * (b - t) >= kLargeFill) {
        batch_.fill({static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                     static_cast<float>(b - t)},
                    c);
        return;
    }
    batch_.useShapes(c);
    auto fill = [&](double x1, double y1, double x2, double y2) {
        batch_.quad({at(x1, y1), at(x2, y1), at(x2, y2), at(x1, y2)}, c);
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

void DrawRenderer::ring(const engine::DrawOp& op, const Letterbox& box) {
    const SDL_Color c = toSdlColour(op.colour, op.alpha);
    const double cx = box.toOutputX(op.x), cy = box.toOutputY(op.y);
    const double thickness = std::max(box.scale, 1.0), radius = op.radius * box.scale;
    const double outer = radius + thickness / 2, inner = std::max(0.0, radius - thickness / 2);
    const int n = segmentsFor(outer);
    const double step = 2 * std::numbers::pi / n;
    batch_.useShapes(c);
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const double a = i * step;
        const int o = batch_.vertex(at(cx + outer * std::cos(a), cy + outer * std::sin(a)), c);
        batch_.vertex(at(cx + inner * std::cos(a), cy + inner * std::sin(a)), c);
        if (first < 0) first = o;
        const int no = i + 1 < n ? o + 2 : first;  // the next spoke, round to the first
        batch_.index(o, no, no + 1);
        batch_.index(o, no + 1, o + 1);
    }
}

void DrawRenderer::disc(SDL_FPoint centre, double radius, SDL_Color c) {
    const int n = segmentsFor(radius);
    const double step = 2 * std::numbers::pi / n;
    const int mid = batch_.vertex(centre, c);
    for (int i = 0; i < n; ++i)
        batch_.vertex(
            at(centre.x + radius * std::cos(i * step), centre.y + radius * std::sin(i * step)), c);
    for (int i = 0; i < n; ++i) batch_.index(mid, mid + 1 + i, mid + 1 + (i + 1) % n);
}

std::size_t DrawRenderer::lines(const std::vector<engine::DrawOp>& ops, std::size_t first,
                                const Letterbox& box) {
    const engine::DrawOp& head = ops[first];
    std::size_t last = first;
    while (last + 1 < ops.size() && ops[last + 1].kind == engine::DrawOp::Kind::Line &&
           joined(ops[last], ops[last + 1]) && sameStyle(head, ops[last + 1]))
        ++last;
    const SDL_Color c = toSdlColour(head.colour, head.alpha);
    const double half = std::max(head.width * box.scale, 1.0) / 2;
    // The run's points, in output pixels, leaving out pieces of no length.
    points_.clear();
    auto add = [&](double x, double y) {
        const SDL_FPoint p = at(box.toOutputX(x), box.toOutputY(y));
        if (!points_.empty() && std::hypot(p.x - points_.back().x, p.y - points_.back().y) < 1e-4)
            return;
        points_.push_back(p);
    };
    add(head.x1, head.y1);
    for (std::size_t i = first; i <= last; ++i) add(ops[i].x2, ops[i].y2);
    batch_.useShapes(c);
    // A run that starts where a line of another colour ended keeps that joint filled too.
    if (first > 0 && ops[first - 1].kind == engine::DrawOp::Kind::Line &&
        joined(ops[first - 1], head) && !points_.empty())
        disc(points_.front(), half, c);
    if (points_.size() < 2) return last;
    // One strip: at each point the two edges meet at the mitre of the pieces either side.
    auto normal = [&](std::size_t i) {  // of the piece from point i to i + 1, half a width long
        const double dx = points_[i + 1].x - points_[i].x, dy = points_[i + 1].y - points_[i].y;
        const double len = std::hypot(dx, dy);
        return std::pair{-dy / len, dx / len};
    };
    int previous = -1;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        double nx, ny, length = half;
        if (i == 0 || i + 1 == points_.size()) {
            std::tie(nx, ny) = normal(i == 0 ? 0 : i - 1);
        } else {
            const auto [ax, ay] = normal(i - 1);
            const auto [bx, by] = normal(i);
            const double mx = ax + bx, my = ay + by, ml = std::hypot(mx, my);
            if (ml < 1e-9) {  // doubled straight back: the mitre would be endless
                nx = bx, ny = by;
            } else {
                nx = mx / ml, ny = my / ml;
                length = std::min(half / ((nx * bx + ny * by)), half * kMitreLimit);
            }
        }
        const SDL_FPoint p = points_[i];
        const int left = batch_.vertex(at(p.x + nx * length, p.y + ny * length), c);
        batch_.vertex(at(p.x - nx * length, p.y - ny * length), c);
        if (previous >= 0) {
            batch_.index(previous, left, left + 1);
            batch_.index(previous, left + 1, previous + 1);
        }
        previous = left;
    }
    return last;
}

DrawRenderer::~DrawRenderer() { letGoOfKept(); }

void DrawRenderer::letGoOfKept() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptBackdrop_.clear();
}

std::optional<std::size_t> DrawRenderer::firstSeen(const std::vector<engine::DrawOp>& ops) {
    // The last opaque picture that covers the whole play area (a room's backdrop) hides all
    // drawn before it: drawing starts there.
    for (std::size_t i = ops.size(); i-- > 0;) {
        const engine::DrawOp& op = ops[i];
        if (op.kind != engine::DrawOp::Kind::Sprite) continue;
        const SpriteBank::Frame f = sprites_.frame(op.sprite, op.frame);
        if (!f.texture || !f.info || !covers(f, op)) continue;
        const double x0 = op.x - f.info->originX * op.xscale;
        const double x1 = op.x + (f.info->width - f.info->originX) * op.xscale;
        const double y0 = op.y - f.info->originY * op.yscale;
        const double y1 = op.y + (f.info->height - f.info->originY) * op.yscale;
        if (std::min(x0, x1) <= 0 && std::max(x0, x1) >= engine::kRoomWidth &&
            std::min(y0, y1) <= 0 && std::max(y0, y1) >= engine::kRoomHeight)
            return i;
    }
    return std::nullopt;
}

std::size_t DrawRenderer::backdropEnd(const std::vector<engine::DrawOp>& ops, std::size_t first) {
    std::size_t end = first;
    for (; end < ops.size(); ++end) {
        const engine::DrawOp& op = ops[end];
        if (op.kind != engine::DrawOp::Kind::Sprite || op.xscale != 1 || op.yscale != 1 ||
            std::fmod(op.angle, 360.0) != 0)
            break;
        const SpriteBank::Frame f = sprites_.frame(op.sprite, op.frame);
        if (!f.texture || !f.info || op.x != f.info->originX || op.y != f.info->originY ||
            f.info->width != engine::kRoomWidth || f.info->height != engine::kRoomHeight)
            break;
    }
    return end;
}

void DrawRenderer::layersOf(const std::vector<engine::DrawOp>& ops, std::size_t first,
                            std::size_t end, std::vector<BackdropLayer>& layers) {
    layers.clear();
    for (std::size_t i = first; i < end; ++i)
        layers.push_back({ops[i].sprite, ops[i].frame, ops[i].colour, ops[i].alpha});
}

bool DrawRenderer::keptBackdrop(const std::vector<engine::DrawOp>& ops, std::size_t first,
                                std::size_t end, const Letterbox& box, const SDL_Rect& clip) {
    layersOf(ops, first, end, backdrop_);
    const bool same = kept_ && backdrop_ == keptBackdrop_ && box.scale == keptScale_ &&
                      SDL_RectEquals(&clip, &keptClip_);
    if (!same) {
        // A backdrop that changes from frame to frame (a room fading in) is drawn as it is.
        const bool held = backdrop_ == lastBackdrop_;
        lastBackdrop_ = backdrop_;
        if (!held) {
            // The picture kept is of a backdrop no longer shown: its memory goes while the
            // rooms change, when the new room's pictures are being made.
            letGoOfKept();
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 ||
            !(info.flags & SDL_RENDERER_TARGETTEXTURE))
            return false;
        int w = 0, h = 0;
        if (kept_) SDL_QueryTexture(kept_, nullptr, nullptr, &w, &h);
        if (!kept_ || w != clip.x + clip.w || h != clip.y + clip.h) {
            if (kept_) SDL_DestroyTexture(kept_);
            kept_ = SDL_CreateTexture(renderer_, pageFormats(renderer_).opaque,
                                      SDL_TEXTUREACCESS_TARGET, clip.x + clip.w, clip.y + clip.h);
            if (!kept_) return false;
        }
        batch_.flush();
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        // The pictures cover the play area exactly, so they need no clip there; SDL gives the
        // window its own clip back with it.
        if (SDL_SetRenderTarget(renderer_, kept_) != 0) return false;
        for (std::size_t i = first; i < end; ++i) sprite(ops[i], box);
        batch_.flush();
        SDL_SetRenderTarget(renderer_, target);
        keptBackdrop_ = backdrop_;
        keptScale_ = box.scale;
        keptClip_ = clip;
    }
    copyOpaque(kept_, clip, clip, {255, 255, 255, 255}, SDL_BLENDMODE_NONE, true);
    return true;
}

void DrawRenderer::render(const std::vector<engine::DrawOp>& gameOps, const Letterbox& box) {
    frontend::presentDrawing(gameOps, presentation_, presented_);
    const std::vector<engine::DrawOp>& ops = presented_;
    sprites_.prepare(ops, box.scale);
    batch_.beginFrame();
    texts_.prepare(ops, box, batch_);
    // Where the shapes can be drawn from (the text page's white stays where it is when the
    // page is cleared during the frame).
    for (const SpriteBank::SolidPoint& p : sprites_.solidPoints()) batch_.solidAt(p.page, p.uv);
    batch_.solidAt(texts_.page(), texts_.solidPoint());
    const int left = static_cast<int>(std::floor(box.offsetX));
    const int top = static_cast<int>(std::floor(box.offsetY));
    const SDL_Rect clip{left, top,
                        static_cast<int>(std::ceil(box.toOutputX(engine::kRoomWidth))) - left,
                        static_cast<int>(std::ceil(box.toOutputY(engine::kRoomHeight))) - top};
    const std::optional<std::size_t> covered = firstSeen(ops);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const bool bars = clip.x > 0 || clip.y > 0 || clip.w < ow || clip.h < oh;
    const std::size_t backdropLayers = covered ? backdropEnd(ops, *covered) - *covered : 0;
    const std::size_t afterBackdrop = covered.value_or(0) + backdropLayers;
    batch_.flush();
    const bool restored =
        backdropLayers > 0 && backdropRestored(ops, *covered, afterBackdrop, box, clip);
    // Black bars around the play area; where there are none and a backdrop covers it all, the
    // clear would only be painted over. (A clear ignores the clip; bars the window still
    // shows are black already.)
    if (!restored && (!covered || bars)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Clipped to the play area where there are bars to keep clear; else the output's own
    // edges clip, and the frame costs SDL two calls fewer. Left unclipped either way.
    if (bars) SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    turned_.beginFrame();
    std::size_t start = covered.value_or(0);
    if (restored) {
        start = afterBackdrop;
    } else if (covered) {
        // Watched as it is drawn: drawn as one copy, it is where the next frame can take the
        // backdrop back from.
        backdropDrawn_ = {};
        batch_.watch(&backdropDrawn_, nullptr);
        if (backdropLayers < 2) letGoOfKept();  // one picture alone is copied as it is
        if (backdropLayers < 2 || !keptBackdrop(ops, *covered, afterBackdrop, box, clip))
            for (std::size_t i = *covered; i < afterBackdrop; ++i) sprite(ops[i], box);
        batch_.flush();
        batch_.watch(nullptr, nullptr);
        start = afterBackdrop;
    }
    drawing_.reset(ow, oh);
    if (covered) batch_.watch(nullptr, &drawing_);
    using K = engine::DrawOp::Kind;
    for (std::size_t i = start; i < ops.size(); ++i) {
        const engine::DrawOp& op = ops[i];
        switch (op.kind) {
            case K::Sprite:
                sprite(op, box);
                break;
            case K::Text:
                texts_.draw(op, box, batch_);
                break;
            case K::Rect:
                rect(op, box);
                break;
            case K::Circle:
                ring(op, box);
                break;
            case K::Line:
                i = lines(ops, i, box);
                break;
            case K::LineStrip:
                break;  // never here: presented as its lines
        }
    }
    batch_.flush();
    batch_.watch(nullptr, nullptr);
    if (covered)
        holdScreen(ops, *covered, afterBackdrop, box, clip, restored);
    else
        held_.valid = false;
    sprites_.endFrame();
    if (bars) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool DrawRenderer::backdropRestored(const std::vector<engine::DrawOp>& ops, std::size_t first,
                                    std::size_t end, const Letterbox& box, const SDL_Rect& clip) {
    if (!held_.valid || !batch_.copiesAreFaster()) return false;
    layersOf(ops, first, end, backdrop_);
    if (backdrop_ != held_.backdrop || box.scale != held_.scale ||
        !SDL_RectEquals(&clip, &held_.clip))
        return false;
    const SDL_Surface* screen = windowToDrawOnto(renderer_);
    if (!screen || screen != held_.surface || screen->pixels != held_.pixels ||
        screen->w != held_.w || screen->h != held_.h || screen->pitch != held_.pitch)
        return false;
    // The picture the backdrop was copied from is still that picture.
    const RenderBatch::Watched& source = held_.source;
    if (end - first == 1
            ? sprites_.frame(ops[first].sprite, ops[first].frame).texture != source.texture
            : !kept_ || source.texture != kept_ || keptBackdrop_ != backdrop_)
        return false;
    ++framesFromHeld_;
    held_.drawn.eachRun(clip, [&](SDL_Rect run) {
        SDL_Rect part{0, 0, 0, 0};
        if (!SDL_IntersectRect(&run, &source.to, &part)) return;
        const SDL_Rect from{source.from.x + part.x - source.to.x,
                            source.from.y + part.y - source.to.y, part.w, part.h};
        batch_.copy(source.texture, from, part, source.colour, source.blend, source.nearest);
    });
    return true;
}

void DrawRenderer::holdScreen(const std::vector<engine::DrawOp>& ops, std::size_t first,
                              std::size_t end, const Letterbox& box, const SDL_Rect& clip,
                              bool restored) {
    if (!restored) {
        held_.valid = false;
        const RenderBatch::Watched& s = backdropDrawn_;
        SDL_Rect covers{0, 0, 0, 0};
        const SDL_Surface* screen = windowToDrawOnto(renderer_);
        // One plain copy, pixel for pixel, over the whole play area, onto the window.
        if (!batch_.copiesAreFaster() || !screen || s.drawings != 1 || !s.texture ||
            s.blend != SDL_BLENDMODE_NONE || s.from.w != s.to.w || s.from.h != s.to.h ||
            s.colour.r != 255 || s.colour.g != 255 || s.colour.b != 255 || s.colour.a != 255 ||
            !SDL_IntersectRect(&clip, &s.to, &covers) || !SDL_RectEquals(&covers, &clip))
            return;
        // Held only where the backdrop goes back piece by piece as straight copies: through
        // SDL (a kept backdrop is a target only SDL can copy), a copy a run of tiles would cost
        // more calls than drawing the backdrop whole.
        if (!batch_.copiesStraight(s.texture, s.colour, s.blend)) return;
        held_.source = s;
        layersOf(ops, first, end, held_.backdrop);
        held_.scale = box.scale;
        held_.clip = clip;
        held_.surface = screen;
        held_.pixels = screen->pixels;
        held_.w = screen->w;
        held_.h = screen->h;
        held_.pitch = screen->pitch;
        held_.valid = true;
    }
    std::swap(held_.drawn, drawing_);
}

}  // namespace desktop
