#pragma once
#include <SDL.h>

namespace desktop {

// Blends w x h pixels of a picture with an alpha channel (ARGB8888) over the screen's (RGB888)
// exactly as SDL's software blitter does, several times faster: a clear pixel leaves the screen
// as it was, an opaque one is copied whole, and any other gives each channel
// (source * alpha >> 8) + (screen * (255 - alpha) >> 8), the top byte taking 255 as its source.
// Pitches are in bytes. `fade` below 255 first multiplies each source pixel's alpha by
// fade / 255, rounded to the nearest (as a faded copy of the picture would hold it).
void blendOver(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h,
               Uint8 fade = 255);

// The software renderer's window, where an upright picture from `texture` at its own size can
// be blended straight onto it; null where that cannot be done (another render target, a scaled
// or moved viewport, other pixel formats, a texture that cannot be read), and the picture is
// drawn through SDL.
SDL_Surface* screenToBlendOnto(SDL_Renderer* renderer, SDL_Texture* texture);
// Blends colour c at its opacity over w x h pixels of the screen (RGB888) exactly as SDL's
// software renderer fills a rectangle with blending: each channel becomes
// screen * (255 - alpha) / 255 + colour * alpha / 255, the unused top byte 0. Pitch in bytes.
void fillOver(Uint32* to, int toPitch, int w, int h, SDL_Color c);
// Fills `r` (output pixels) of that screen so, clipped as the renderer clips, once SDL has
// drawn what it holds queued; false where SDL could not draw what it held.
bool fillOnto(SDL_Surface* screen, SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c);

// The software renderer's window, where pictures can be drawn straight onto its pixels (RGB888):
// null under another render target, a scaled or moved viewport, or another pixel format.
SDL_Surface* windowToDrawOnto(SDL_Renderer* renderer);
// The software renderer's window as screenToBlendOnto gives it, for a picture from an opaque
// `texture` laid out as the window is (RGB888): its pixels can be copied straight onto it.
SDL_Surface* screenToCopyOnto(SDL_Renderer* renderer, SDL_Texture* texture);
// Copies the picture `from` of such a texture at `to` (of the same size) onto that screen, row
// by row, clipped as the renderer clips, once SDL has drawn what it holds queued: the pixels
// SDL's own copy gives, without its stores that bypass the cache (the screen is read again at
// once, by the blends over it and by the present). False, having drawn nothing, where the
// texture cannot be read.
bool copyOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
              const SDL_Rect& from, const SDL_Rect& to);
// Blends the picture `from` of `texture` at `to` (of the same size) onto that screen as above,
// clipped as the renderer clips, once SDL has drawn what it holds queued; false, having drawn
// nothing, where the texture cannot be read.
bool blendOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
               const SDL_Rect& from, const SDL_Rect& to, Uint8 fade = 255);
// Draws the picture `from` of `texture` upright onto that screen, stretched over the box with
// corners `a` (where from's top left lands) and `b` (its bottom right) in output pixels; b left
// of or above a mirrors it. Each pixel whose centre lies in the box takes the texel under its
// centre, tinted and faded by `mod` as SDL modulates a picture's texels (channel * mod / 255),
// and is blended as above, clipped as the renderer clips. False, having drawn nothing, where
// the texture cannot be read.
bool sampleOnto(SDL_Surface* screen, SDL_Renderer* renderer, SDL_Texture* texture,
                const SDL_Rect& from, SDL_FPoint a, SDL_FPoint b, SDL_Color mod);

}  // namespace desktop
