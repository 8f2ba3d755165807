/*
 * Resizes a picture in two passes, one along each axis, and tells whether a picture has any
 * transparency. For each axis a table is worked out first, giving the source pixels and weights
 * behind each output pixel. The first pass uses one table to squeeze or stretch the rows into a
 * buffer of floats, and the second uses the other to combine those rows into the new surface.
 * Rounding to bytes waits until the end, so the first pass loses no precision to it.
 */
#include "app/sdl/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace desktop {

namespace {

// The source pixels and weights that make one output pixel along one axis.
struct Tap {
    // weights[k] belongs to source pixel first + k. taps() leaves at least one weight in each, and
    // they add up to 1.
    int first = 0;
    std::vector<float> weights;
};

// Both lengths must be at least 1. Going from 4 pixels to 2, output 0 has its centre at 0.5 and a
// radius of 2: pixels 0, 1 and 2 weigh 0.75, 0.75 and 0.25, then 3/7, 3/7 and 1/7 once divided by
// their sum.
std::vector<Tap> taps(int from, int to) {
    const double ratio = double(from) / to;
    const double radius = std::max(1.0, ratio);  // in source pixels
    std::vector<Tap> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Pixel centres lie at halves, hence the two 0.5s. With equal lengths this gives exactly
        // `i`, so each pixel is copied with weight 1.
        const double centre = (i + 0.5) * ratio - 0.5;
        // The +1 here and the -1 below leave out pixels exactly a radius away, whose weight would
        // be 0.
        const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
        const int hi = std::min(from - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
        Tap& t = out[static_cast<std::size_t>(i)];
        t.first = lo;
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double w = std::max(0.0, 1 - std::abs(j - centre) / radius);
            t.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        if (t.weights.empty()) {  // a source narrower than a pixel: take its nearest
            t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
            t.weights.push_back(1);
            sum = 1;
        }
        // At the picture's edges part of the tent falls outside; without this division the border
        // would come out fainter.
        for (float& w : t.weights) w = static_cast<float>(w / sum);
    }
    return out;
}

}  // namespace

// The caller owns the new surface and frees it; the source is only read.
SDL_Surface* scalePicture(SDL_Surface* source, int width, int height) {
    const int sw = source->w, sh = source->h;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const std::vector<Tap> across = taps(sw, width), down = taps(sh, height);
    // Rows first, into premultiplied floats of the new width and the old height.
    std::vector<float> rows(static_cast<std::size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(source->pixels) + std::ptrdiff_t(y) * source->pitch);
        float* dst = &rows[std::size_t(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& t = across[std::size_t(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const Uint32 p = src[t.first + int(k)];
                // Colour is weighted by opacity too. Opaque red and a clear black pixel in equal
                // parts give a = 127.5 and r = 255 * 127.5, so dividing later returns full red at
                // half opacity, not dark red.
                const float pa = float(p >> 24) * t.weights[k];
                a += pa;
                r += float((p >> 16) & 0xFF) * pa;
                g += float((p >> 8) & 0xFF) * pa;
                b += float(p & 0xFF) * pa;
            }
            dst[x * 4 + 0] = a;
            dst[x * 4 + 1] = r;
            dst[x * 4 + 2] = g;
            dst[x * 4 + 3] = b;
        }
    }
    for (int y = 0; y < height; ++y) {
        const Tap& t = down[std::size_t(y)];
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              std::ptrdiff_t(y) * out->pitch);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &rows[(std::size_t(t.first) + k) * width * 4 + std::size_t(x) * 4];
                const float w = t.weights[k];
                a += p[0] * w;
                r += p[1] * w;
                g += p[2] * w;
                b += p[3] * w;
            }
            // Back from premultiplied: the colour is the weighted mean of the covering
            // pixels' colours by their opacity.
            const float inv = a > 0 ? 1 / a : 0;
            // The clamp keeps a float slightly over 255 from spilling into the next channel's
            // bits.
            auto channel = [](float v) {
                return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L));
            };
            dst[x] = channel(a) << 24 | channel(r * inv) << 16 | channel(g * inv) << 8 |
                     channel(b * inv);
        }
    }
    return out;
}

bool fullyOpaque(SDL_Surface* s) {
    // With no alpha channel, a palette or a colour key could still make pixels transparent, so
    // either one gives false.
    if (!s->format->Amask) return !s->format->palette && !SDL_HasColorKey(s);
    // False here means only that the pixels were not looked at: they are read as 32-bit values,
    // without locking the surface.
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

}  // namespace desktop
