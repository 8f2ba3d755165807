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

// The same in two steps, for pictures read straight into memory of the caller's (a texture's
// own pixels): the size first, then the rows, as ARGB8888.
class PngReader {
  public:
    // Reads the file's header; ok() says whether that worked, error() why not.
    explicit PngReader(const std::string& path);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ok() const { return ready_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Whether the file holds any opacity (an alpha channel or a transparent colour); without
    // it every pixel read is opaque.
    bool hasAlpha() const { return alpha_; }
    // Reads every row into `pixels`, width() ARGB8888 pixels a row, `pitch` bytes apart. Once.
    bool readInto(void* pixels, int pitch);

  private:
    struct State;
    State* state_ = nullptr;
    bool ready_ = false;
    std::string error_;
    int width_ = 0, height_ = 0;
    bool alpha_ = false;
};

// Writes a surface as an 8-bit RGBA PNG file; false, with `error`, on failure (a partly
// written file is removed).
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace desktop
