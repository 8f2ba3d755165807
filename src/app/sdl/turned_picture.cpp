#include "app/sdl/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/sdl/pixel_blend.h"
#include "app/sdl/sprite_bank.h"

namespace desktop {

TurnedPictures::~TurnedPictures() {
    for (const Box& b : boxes_) SDL_DestroyTexture(b.texture);
}

namespace {

// Where a turned picture lands: the parallelogram whose corners p0, p1 and p3 take the top
// left, top right and bottom left corners of its part `from` of `page`, and its box in whole
// pixels within the clip.
struct Placing {
    SDL_FPoint p0;
    double e1x, e1y, e2x, e2y, det;
    int left, top, w, h;
};

std::optional<Placing> place(const SDL_Rect& from, SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p3,
                             const SDL_Rect& clip) {
    Placing p{p0, p1.x - p0.x, p1.y - p0.y, p3.x - p0.x, p3.y - p0.y, 0, 0, 0, 0, 0};
    p.det = p.e1x * p.e2y - p.e1y * p.e2x;
    if (std::abs(p.det) < 1e-9 || from.w <= 0 || from.h <= 0) return std::nullopt;
    // The parallelogram's box in whole pixels, within the clip.
    const double p2x = p1.x + p.e2x, p2y = p1.y + p.e2y;
    p.left =
        std::max(clip.x, static_cast<int>(std::floor(std::min({p0.x, p1.x, p3.x, float(p2x)}))));
    p.top =
        std::max(clip.y, static_cast<int>(std::floor(std::min({p0.y, p1.y, p3.y, float(p2y)}))));
    const int right = std::min(
        clip.x + clip.w, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p3.x, float(p2x)}))));
    const int bottom = std::min(
        clip.y + clip.h, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p3.y, float(p2y)}))));
    p.w = right - p.left;
    p.h = bottom - p.top;
    if (p.w <= 0 || p.h <= 0) return std::nullopt;
    return p;
}

// Samples the picture over its box row by row, in colour c (tint and opacity), each pixel the
// texel under its centre (the nearest, as SDL's triangles take it), laid out as the renderer's
// pages with an alpha channel: for each row y, row(y) gives where its pixels 0..w go, and
// done(y, lo, hi) follows once [lo, hi) of them, the row's run over the picture, are written
// (the rest are not). False, having sampled nothing, where the page cannot be read.
template <class Row, class Done>
bool sample(SDL_Renderer* renderer, SDL_Texture* page, const SDL_Rect& from, const Placing& p,
            SDL_Color c, Row row, Done done) {
    Uint32 pageFormat = 0;
    int pageW = 0, pageH = 0;
    if (SDL_QueryTexture(page, &pageFormat, nullptr, &pageW, &pageH) != 0 || from.x < 0 ||
        from.y < 0 || from.x + from.w > pageW || from.y + from.h > pageH)
        return false;
    const PageFormats formats = pageFormats(renderer);
    if (pageFormat != formats.alpha && pageFormat != formats.opaque) return false;
    SDL_PixelFormat* format = SDL_AllocFormat(formats.alpha);
    if (!format) return false;
    const Uint32 aMask = format->Amask, rMask = format->Rmask, gMask = format->Gmask,
                 bMask = format->Bmask;
    const int aShift = format->Ashift, rShift = format->Rshift, gShift = format->Gshift,
              bShift = format->Bshift;
    SDL_FreeFormat(format);
    // An opaque page's pixels carry no opacity: they are whole.
    const Uint32 forceOpaque = pageFormat == formats.opaque ? aMask : 0;

    void* srcPixels = nullptr;
    int srcPitch = 0;
    if (SDL_LockTexture(page, &from, &srcPixels, &srcPitch) != 0) return false;
    // Tint and opacity as SDL's modulation takes them.
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    Uint32 scaleR[256], scaleG[256], scaleB[256], scaleA[256];
    if (!plain)
        for (Uint32 v = 0; v < 256; ++v) {
            scaleR[v] = (v * c.r / 255) << rShift;
            scaleG[v] = (v * c.g / 255) << gShift;
            scaleB[v] = (v * c.b / 255) << bShift;
            scaleA[v] = (v * c.a / 255) << aShift;
        }
    // Each output pixel's centre, carried back onto the picture: (a, b) in 0..1 across it,
    // both straight lines along a row, so each row's pixels on the picture are one run.
    const double dadx = p.e2y / p.det, dbdx = -p.e1y / p.det;
    const auto* src = static_cast<const Uint8*>(srcPixels);
    for (int y = 0; y < p.h; ++y) {
        const double dx = p.left + 0.5 - p.p0.x, dy = p.top + y + 0.5 - p.p0.y;
        const double a0 = (dx * p.e2y - dy * p.e2x) / p.det, b0 = (p.e1x * dy - p.e1y * dx) / p.det;
        auto inside = [&](int x) {
            const double a = a0 + x * dadx, b = b0 + x * dbdx;
            return a >= 0 && a < 1 && b >= 0 && b < 1;
        };
        int lo = 0, hi = p.w;
        for (const auto& [f0, df] : {std::pair{a0, dadx}, std::pair{b0, dbdx}}) {
            if (std::abs(df) < 1e-12) {
                if (f0 < 0 || f0 >= 1) hi = 0;
                continue;
            }
            const double x0 = -f0 / df, x1 = (1 - f0) / df;
            lo = std::max(lo, static_cast<int>(std::ceil(std::min(x0, x1))) - 1);
            hi = std::min(hi, static_cast<int>(std::floor(std::max(x0, x1))) + 2);
        }
        lo = std::max(lo, 0);
        hi = std::min(hi, p.w);
        while (lo < hi && !inside(lo)) ++lo;
        while (hi > lo && !inside(hi - 1)) --hi;
        Uint32* out = row(y);
        // Along the run in fixed point (16 bits of fraction): no division, no test.
        constexpr double kOne = 65536;
        std::int64_t u = std::llround((a0 + lo * dadx) * from.w * kOne),
                     v = std::llround((b0 + lo * dbdx) * from.h * kOne);
        const std::int64_t du = std::llround(dadx * from.w * kOne),
                           dv = std::llround(dbdx * from.h * kOne);
        const std::int64_t uMax = from.w - 1, vMax = from.h - 1;
        for (int x = lo; x < hi; ++x, u += du, v += dv) {
            const std::int64_t tu = std::clamp<std::int64_t>(u >> 16, 0, uMax);
            const std::int64_t tv = std::clamp<std::int64_t>(v >> 16, 0, vMax);
            const Uint32 texel =
                reinterpret_cast<const Uint32*>(src + tv * srcPitch)[tu] | forceOpaque;
            out[x] = plain || !(texel & aMask)
                         ? texel
                         : scaleA[(texel & aMask) >> aShift] | scaleR[(texel & rMask) >> rShift] |
                               scaleG[(texel & gMask) >> gShift] |
                               scaleB[(texel & bMask) >> bShift];
        }
        done(y, lo, std::max(lo, hi));
    }
    SDL_UnlockTexture(page);
    return true;
}

}  // namespace

std::optional<TurnedPictures::Turned> TurnedPictures::make(SDL_Texture* page, const SDL_Rect& from,
                                                           SDL_FPoint p0, SDL_FPoint p1,
                                                           SDL_FPoint p3, SDL_Color c,
                                                           const SDL_Rect& clip) {
    const std::optional<Placing> placing = place(from, p0, p1, p3, clip);
    if (!placing) return std::nullopt;
    const int w = placing->w, h = placing->h;
    const PageFormats formats = pageFormats(renderer_);

    if (used_ == boxes_.size()) boxes_.push_back({nullptr, 0, 0});
    Box& box = boxes_[used_];
    if (!box.texture || box.w < w || box.h < h) {
        if (box.texture) SDL_DestroyTexture(box.texture);
        // Grown in steps, so a picture turning a little larger each frame does not make a
        // new box each time.
        auto step = [](int v) { return (v + 63) / 64 * 64; };
        box.w = std::max(step(w), box.w);
        box.h = std::max(step(h), box.h);
        box.texture =
            SDL_CreateTexture(renderer_, formats.alpha, SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
        if (!box.texture) {
            box.w = box.h = 0;
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(box.texture, SDL_BLENDMODE_BLEND);
    }

    void* dstPixels = nullptr;
    int dstPitch = 0;
    const SDL_Rect area{0, 0, w, h};
    if (SDL_LockTexture(box.texture, &area, &dstPixels, &dstPitch) != 0) return std::nullopt;
    auto rowOf = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(dstPixels) +
                                         std::ptrdiff_t(y) * dstPitch);
    };
    const bool sampled =
        sample(renderer_, page, from, *placing, c, rowOf, [&](int y, int lo, int hi) {
            // Clear around the run.
            Uint32* out = rowOf(y);
            std::fill(out, out + lo, 0u);
            std::fill(out + hi, out + w, 0u);
        });
    SDL_UnlockTexture(box.texture);
    if (!sampled) return std::nullopt;
    ++used_;
    return Turned{box.texture, area, {placing->left, placing->top, w, h}};
}

bool TurnedPictures::drawOnto(SDL_Surface* screen, SDL_Texture* page, const SDL_Rect& from,
                              SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p3, SDL_Color c,
                              const SDL_Rect& clip) {
    if (pageFormats(renderer_).alpha != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect within{0, 0, screen->w, screen->h};
    if (!SDL_IntersectRect(&within, &clip, &within)) return true;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect rendererClip{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer_, &rendererClip);
        if (!SDL_IntersectRect(&within, &rendererClip, &within)) return true;
    }
    const std::optional<Placing> placing = place(from, p0, p1, p3, clip);
    if (!placing) return true;  // nothing of it lands
    // Sampled over the box make() would sample (its pixels are counted from its corner), which
    // lies on the window and within the renderer's clip, as the play area does.
    const SDL_Rect box{placing->left, placing->top, placing->w, placing->h};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&box, &within, &inside) || !SDL_RectEquals(&inside, &box)) return false;
    if (SDL_RenderFlush(renderer_) != 0) return false;
    row_.resize(static_cast<std::size_t>(placing->w));
    // Each row's run sampled, then blended onto the window as the picture of its box would be.
    return sample(
        renderer_, page, from, *placing, c, [&](int) { return row_.data(); },
        [&](int y, int lo, int hi) {
            if (hi <= lo) return;
            Uint32* onto =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                          std::ptrdiff_t(placing->top + y) * screen->pitch) +
                placing->left + lo;
            blendOver(row_.data() + lo, 0, onto, 0, hi - lo, 1);
        });
}

}  // namespace desktop
