#include "app/sdl/pixel_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace desktop {

namespace {

Uint32 blendOne(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 keep = 255 - a;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = shift == 24 ? 255 : (s >> shift) & 0xFF;
        const Uint32 dc = (d >> shift) & 0xFF;
        out |= (((sc * a) >> 8) + ((dc * keep) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels' channels, widened to 16 bits, blended by their alphas (also widened).
__m128i blendHalf(__m128i s, __m128i d, __m128i a) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

void blendRow(const Uint32* from, Uint32* to, int w) {
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        __m128i* at = reinterpret_cast<__m128i*>(to + x);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        // Each pixel's alpha in all four of its bytes; the top byte's source is 255.
        const __m128i a4 =
            _mm_or_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 8)),
                         _mm_or_si128(_mm_slli_epi32(alpha, 16), _mm_slli_epi32(alpha, 24)));
        const __m128i src = _mm_or_si128(s, top);
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero),
                                     _mm_unpacklo_epi8(a4, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero),
                                     _mm_unpackhi_epi8(a4, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(at, out);
    }
    for (; x < w; ++x) to[x] = blendOne(from[x], to[x]);
}
#else
void blendRow(const Uint32* from, Uint32* to, int w) {
    for (int x = 0; x < w; ++x) to[x] = blendOne(from[x], to[x]);
}
#endif

// One screen pixel under a fill: `added` holds the colour's own share of each channel.
Uint32 fillOne(Uint32 d, Uint32 inverse, Uint32 added) {
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((d >> shift) & 0xFF) * inverse / 255 + ((added >> shift) & 0xFF)) << shift;
    return out;
}

#if defined(__SSE2__)
void fillRow(Uint32* to, int w, Uint32 inverse, Uint32 added) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(inverse));
    // The colour's own share of each channel, the top byte's 0.
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(added)), zero);
    const __m128i low = _mm_set1_epi32(0x00FFFFFF);
    // Each 16-bit lane's x / 255, exactly, for x up to 255 * 255.
    auto over255 = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(to + x);
        const __m128i d = _mm_and_si128(_mm_loadu_si128(at), low);
        const __m128i lo =
            _mm_add_epi16(over255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)), add);
        const __m128i hi =
            _mm_add_epi16(over255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)), add);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
    for (; x < w; ++x) to[x] = fillOne(to[x], inverse, added);
}
#else
void fillRow(Uint32* to, int w, Uint32 inverse, Uint32 added) {
    for (int x = 0; x < w; ++x) to[x] = fillOne(to[x], inverse, added);
}
#endif

}  // namespace

void fillOver(Uint32* to, int toPitch, int w, int h, SDL_Color c) {
    const Uint32 added = (Uint32{c.r} * c.a / 255) << 16 | (Uint32{c.g} * c.a / 255) << 8 |
                         (Uint32{c.b} * c.a / 255);
    for (int y = 0; y < h; ++y)
        fillRow(reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(to) +
                                          static_cast<std::ptrdiff_t>(y) * toPitch),
                w, 255u - c.a, added);
}

void blendOver(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h,
               Uint8 fade) {
    // A faded picture is faded a row at a time into a row of its own: a whole-screen fade
    // needs no faded copy of the whole picture.
    std::vector<Uint32> faded(fade < 255 ? static_cast<std::size_t>(w) : 0);
    Uint32 fadedAlpha[256];
    if (fade < 255)
        for (Uint32 a = 0; a < 256; ++a) fadedAlpha[a] = ((a * fade + 127) / 255) << 24;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            reinterpret_cast<const Uint8*>(from) + static_cast<std::ptrdiff_t>(y) * fromPitch);
        if (fade < 255) {
            for (int x = 0; x < w; ++x)
                faded[static_cast<std::size_t>(x)] = (row[x] & 0xFFFFFF) | fadedAlpha[row[x] >> 24];
            row = faded.data();
        }
        blendRow(row,
                 reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(to) +
                                           static_cast<std::ptrdiff_t>(y) * toPitch),
                 w);
    }
}

namespace {

// The window's pixels where pictures of `textureFormat` may be drawn onto them straight.
SDL_Surface* screenFor(SDL_Renderer* renderer, SDL_Texture* texture, Uint32 textureFormat) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        format != textureFormat || access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    return windowToDrawOnto(renderer);
}

}  // namespace

SDL_Surface* windowToDrawOnto(SDL_Renderer* renderer) {
    if (SDL_GetRenderTarget(renderer)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen || SDL_MUSTLOCK(screen) || screen->format->format != SDL_PIXELFORMAT_RGB888)
        return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != screen->w ||
        view.h != screen->h)
        return nullptr;
    return screen;
}

SDL_Surface* screenToBlendOnto(SDL_Renderer* renderer, SDL_Texture* texture) {
    return screenFor(renderer, texture, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* screenToCopyOnto(SDL_Renderer* renderer, SDL_Texture* texture) {
    return screenFor(renderer, texture, SDL_PIXELFORMAT_RGB888);
}

namespace {

// Where drawing may land on the screen: within it, and within the renderer's clip. False where
// that is nowhere.
bool drawable(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Rect& area) {
    area = {0, 0, screen->w, screen->h};
    if (!SDL_RenderIsClipEnabled(renderer)) return true;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    return SDL_IntersectRect(&area, &clip, &area);
}

// The pixels from `first` on whose centres lie between `a` and `b` (either way round), each
// with the texel of `n` across under its centre; within [lo, hi).
int texelsUnder(double a, double b, int n, int lo, int hi, int& first, std::vector<int>& texels) {
    const double from = std::min(a, b), to = std::max(a, b);
    first = std::max(lo, static_cast<int>(std::ceil(from - 0.5)));
    const int last = std::min(hi, static_cast<int>(std::ceil(to - 0.5)));
    texels.clear();
    const double perPixel = n / (b - a);
    for (int p = first; p < last; ++p)
        texels.push_back(
            std::clamp(static_cast<int>(std::floor((p + 0.5 - a) * perPixel)), 0, n - 1));
    return static_cast<int>(texels.size());
}

// The part of `to` that lands on the screen, within the clip and within the texture its
// picture `from` comes from, with where it is read from; false where `to` is not from's size.
// `drawn` is empty where nothing lands.
bool landing(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
             const SDL_Rect& from, const SDL_Rect& to, SDL_Rect& drawn, SDL_Rect& read) {
    int tw = 0, th = 0;
    if (from.w != to.w || from.h != to.h ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    drawn = read = {0, 0, 0, 0};
    SDL_Rect area{0, 0, 0, 0};
    if (!drawable(screen, renderer, area)) return true;
    const SDL_Rect whole{to.x - from.x, to.y - from.y, tw, th};
    if (!SDL_IntersectRect(&to, &area, &drawn) || !SDL_IntersectRect(&drawn, &whole, &drawn)) {
        drawn = {0, 0, 0, 0};
        return true;
    }
    read = {drawn.x - whole.x, drawn.y - whole.y, drawn.w, drawn.h};
    return true;
}

Uint32* screenAt(SDL_Surface* screen, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * screen->pitch) +
           x;
}

// Where the picture `from` of `texture` lands at `to`, once SDL has drawn what it holds queued:
// draw(pixels, pitch, drawn) with the texture's pixels read for the part `drawn` of the screen.
// False where `to` is not from's size or the texture cannot be read.
template <class Draw>
bool landed(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& from,
            const SDL_Rect& to, Draw draw) {
    SDL_Rect drawn, read;
    if (!landing(screen, renderer, texture, from, to, drawn, read)) return false;
    if (drawn.w <= 0 || drawn.h <= 0) return true;
    if (SDL_RenderFlush(renderer) != 0) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &read, &pixels, &pitch) != 0) return false;
    draw(static_cast<const Uint8*>(pixels), pitch, drawn);
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace

bool blendOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
               const SDL_Rect& from, const SDL_Rect& to, Uint8 fade) {
    return landed(screen, renderer, texture, from, to,
                  [&](const Uint8* pixels, int pitch, const SDL_Rect& drawn) {
                      blendOver(reinterpret_cast<const Uint32*>(pixels), pitch,
                                screenAt(screen, drawn.x, drawn.y), screen->pitch, drawn.w, drawn.h,
                                fade);
                  });
}

bool fillOnto(SDL_Surface* screen, SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
    SDL_Rect area{0, 0, 0, 0}, drawn{0, 0, 0, 0};
    if (!drawable(screen, renderer, area) || !SDL_IntersectRect(&r, &area, &drawn)) return true;
    if (SDL_RenderFlush(renderer) != 0) return false;
    fillOver(screenAt(screen, drawn.x, drawn.y), screen->pitch, drawn.w, drawn.h, c);
    return true;
}

bool copyOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
              const SDL_Rect& from, const SDL_Rect& to) {
    return landed(screen, renderer, texture, from, to,
                  [&](const Uint8* pixels, int pitch, const SDL_Rect& drawn) {
                      const std::size_t rowBytes = static_cast<std::size_t>(drawn.w) * 4;
                      for (int y = 0; y < drawn.h; ++y)
                          std::memcpy(screenAt(screen, drawn.x, drawn.y + y),
                                      pixels + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes);
                  });
}

bool sampleOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
                const SDL_Rect& from, SDL_FPoint a, SDL_FPoint b, SDL_Color mod) {
    int tw = 0, th = 0;
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || from.x + from.w > tw ||
        from.y + from.h > th)
        return false;
    SDL_Rect area{0, 0, 0, 0};
    if (!drawable(screen, renderer, area) || a.x == b.x || a.y == b.y || mod.a == 0) return true;
    // Kept from call to call: a frame samples many small pictures.
    static thread_local std::vector<int> columns, rows;
    static thread_local std::vector<Uint32> row;
    int left = 0, top = 0;
    const int w = texelsUnder(a.x, b.x, from.w, area.x, area.x + area.w, left, columns);
    const int h = texelsUnder(a.y, b.y, from.h, area.y, area.y + area.h, top, rows);
    if (w <= 0 || h <= 0) return true;
    if (SDL_RenderFlush(renderer) != 0) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &from, &pixels, &pitch) != 0) return false;
    // Each channel as SDL modulates it (the top byte holds the opacity), kept for the next
    // picture in the same colour.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    static thread_local Uint32 scaled[4][256];
    static thread_local SDL_Color scaledBy{255, 255, 255, 255};
    static thread_local bool scaledYet = false;
    if (!plain && (!scaledYet || scaledBy.r != mod.r || scaledBy.g != mod.g ||
                   scaledBy.b != mod.b || scaledBy.a != mod.a)) {
        for (Uint32 v = 0; v < 256; ++v) {
            scaled[0][v] = v * mod.b / 255;
            scaled[1][v] = (v * mod.g / 255) << 8;
            scaled[2][v] = (v * mod.r / 255) << 16;
            scaled[3][v] = (v * mod.a / 255) << 24;
        }
        scaledBy = mod;
        scaledYet = true;
    }
    // At its own width, upright and untinted, a row is blended from the picture as it is.
    const bool asItIs = plain && columns.back() - columns.front() == w - 1;
    row.resize(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        const auto* texels = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(rows[y]) * pitch);
        Uint32* onto =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                      static_cast<std::ptrdiff_t>(top + y) * screen->pitch) +
            left;
        if (asItIs) {
            blendRow(texels + columns.front(), onto, w);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const Uint32 t = texels[columns[static_cast<std::size_t>(x)]];
            row[static_cast<std::size_t>(x)] =
                plain ? t
                      : scaled[0][t & 0xFF] | scaled[1][(t >> 8) & 0xFF] |
                            scaled[2][(t >> 16) & 0xFF] | scaled[3][t >> 24];
        }
        blendRow(row.data(), onto, w);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace desktop
