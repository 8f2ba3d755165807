#include "app/sdl/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/sdl/sprite_bank.h"

namespace desktop {

TurnedPictures::~TurnedPictures() {
    for (const Box& b : boxes_) SDL_DestroyTexture(b.texture);
}

std::optional<TurnedPictures::Turned> TurnedPictures::make(SDL_Texture* page, const SDL_Rect& from,
                                                           SDL_FPoint p0, SDL_FPoint p1,
                                                           SDL_FPoint p3, SDL_Color c,
                                                           const SDL_Rect& clip) {
    const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-9 || from.w <= 0 || from.h <= 0) return std::nullopt;
    // The parallelogram's box in whole pixels, within the clip.
    const double p2x = p1.x + e2x, p2y = p1.y + e2y;
    const int left =
        std::max(clip.x, static_cast<int>(std::floor(std::min({p0.x, p1.x, p3.x, float(p2x)}))));
    const int top =
        std::max(clip.y, static_cast<int>(std::floor(std::min({p0.y, p1.y, p3.y, float(p2y)}))));
    const int right = std::min(
        clip.x + clip.w, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p3.x, float(p2x)}))));
    const int bottom = std::min(
        clip.y + clip.h, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p3.y, float(p2y)}))));
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return std::nullopt;

    Uint32 pageFormat = 0;
    int pageW = 0, pageH = 0;
    if (SDL_QueryTexture(page, &pageFormat, nullptr, &pageW, &pageH) != 0 || from.x < 0 ||
        from.y < 0 || from.x + from.w > pageW || from.y + from.h > pageH)
        return std::nullopt;
    const PageFormats formats = pageFormats(renderer_);
    if (pageFormat != formats.alpha && pageFormat != formats.opaque) return std::nullopt;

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

    SDL_PixelFormat* format = SDL_AllocFormat(formats.alpha);
    if (!format) return std::nullopt;
    const Uint32 aMask = format->Amask, rMask = format->Rmask, gMask = format->Gmask,
                 bMask = format->Bmask;
    const int aShift = format->Ashift, rShift = format->Rshift, gShift = format->Gshift,
              bShift = format->Bshift;
    SDL_FreeFormat(format);
    // An opaque page's pixels carry no opacity: they are whole.
    const Uint32 forceOpaque = pageFormat == formats.opaque ? aMask : 0;

    void* srcPixels = nullptr;
    void* dstPixels = nullptr;
    int srcPitch = 0, dstPitch = 0;
    if (SDL_LockTexture(page, &from, &srcPixels, &srcPitch) != 0) return std::nullopt;
    const SDL_Rect area{0, 0, w, h};
    if (SDL_LockTexture(box.texture, &area, &dstPixels, &dstPitch) != 0) {
        SDL_UnlockTexture(page);
        return std::nullopt;
    }
    // Tint and opacity as SDL's modulation takes them.
    Uint32 scaleR[256], scaleG[256], scaleB[256], scaleA[256];
    for (Uint32 v = 0; v < 256; ++v) {
        scaleR[v] = (v * c.r / 255) << rShift;
        scaleG[v] = (v * c.g / 255) << gShift;
        scaleB[v] = (v * c.b / 255) << bShift;
        scaleA[v] = (v * c.a / 255) << aShift;
    }
    // Each output pixel's centre, carried back onto the picture: (a, b) in 0..1 across it,
    // both straight lines along a row, so each row's pixels on the picture are one run.
    const double dadx = e2y / det, dbdx = -e1y / det;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const auto* src = static_cast<const Uint8*>(srcPixels);
    for (int y = 0; y < h; ++y) {
        const double dx = left + 0.5 - p0.x, dy = top + y + 0.5 - p0.y;
        const double a0 = (dx * e2y - dy * e2x) / det, b0 = (e1x * dy - e1y * dx) / det;
        auto inside = [&](int x) {
            const double a = a0 + x * dadx, b = b0 + x * dbdx;
            return a >= 0 && a < 1 && b >= 0 && b < 1;
        };
        int lo = 0, hi = w;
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
        hi = std::min(hi, w);
        while (lo < hi && !inside(lo)) ++lo;
        while (hi > lo && !inside(hi - 1)) --hi;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dstPixels) +
                                              std::ptrdiff_t(y) * dstPitch);
        std::fill(out, out + std::max(lo, 0), 0u);
        if (hi > lo)
            std::fill(out + hi, out + w, 0u);
        else
            std::fill(out, out + w, 0u);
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
    }
    SDL_UnlockTexture(box.texture);
    SDL_UnlockTexture(page);
    ++used_;
    return Turned{box.texture, area, {left, top, w, h}};
}

}  // namespace desktop
