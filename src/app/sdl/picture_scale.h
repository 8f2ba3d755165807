#pragma once
#include <SDL.h>

namespace desktop {

// A copy of an ARGB8888 picture at another size, filtered as a photo editor would: each output
// pixel a tent-weighted average of the source pixels it covers (bilinear when enlarging), on
// premultiplied colour so that transparent edges do not darken. Null when out of memory.
SDL_Surface* scalePicture(SDL_Surface* source, int width, int height);

// True when every pixel is fully opaque: such a picture (a backdrop) can be copied without
// blending, which the software renderer does several times faster over a whole screen.
bool fullyOpaque(SDL_Surface* picture);

}  // namespace desktop
