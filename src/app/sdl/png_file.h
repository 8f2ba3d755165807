#pragma once
#include <SDL.h>

#include <string>

namespace desktop {

// The game's pictures are PNG files: read and written with libpng itself, which the font
// library loads anyway, rather than through a library that also brings every other image
// format's decoder (and its start-up cost) into the process.

// Reads a PNG file of any colour type and depth as an ARGB8888 surface (the caller frees it),
// or gives null and says why in `error`.
SDL_Surface* loadPng(const std::string& path, std::string& error);

// Writes a surface as an 8-bit RGBA PNG file; false, with `error`, on failure (a partly
// written file is removed).
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace desktop
