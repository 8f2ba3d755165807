#include "app/sdl/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace desktop {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports a fault by calling this, then unwinds to the setjmp of the call in progress.
void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Reads the header and sets libpng to give whatever the file holds as 8-bit B, G, R, A bytes:
// ARGB8888 in a little-endian word (A, R, G, B bytes in a big-endian one).
bool readHeader(png_structp png, png_infop info, std::string& error, int& w, int& h, bool& alpha) {
    png_read_info(png, info);
    alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
            png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const png_uint_32 fw = png_get_image_width(png, info);
    const png_uint_32 fh = png_get_image_height(png, info);
    if (fw == 0 || fh == 0 || fw > 16384 || fh > 16384) {
        error = "picture size out of range";
        return false;
    }
    png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(png);
#endif
    png_set_interlace_handling(png);  // png_read_image then runs every pass itself
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(fw) * 4) {
        error = "unexpected pixel layout";
        return false;
    }
    w = int(fw);
    h = int(fh);
    return true;
}

}  // namespace

struct PngReader::State {
    File file;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

PngReader::PngReader(const std::string& path) : state_(new State) {
    state_->file.reset(std::fopen(path.c_str(), "rb"));
    if (!state_->file) {
        error_ = std::strerror(errno);
        return;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, state_->file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error_ = "not a PNG file";
        return;
    }
    state_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error_, onError, onWarning);
    if (state_->png) state_->info = png_create_info_struct(state_->png);
    if (!state_->info) {
        error_ = "out of memory";
        return;
    }
    if (setjmp(png_jmpbuf(state_->png)) != 0) return;  // error_ says why
    png_init_io(state_->png, state_->file.get());
    png_set_sig_bytes(state_->png, sizeof signature);
    ready_ = readHeader(state_->png, state_->info, error_, width_, height_, alpha_);
}

PngReader::~PngReader() {
    if (state_->png)
        png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr);
    delete state_;
}

bool PngReader::readInto(void* pixels, int pitch) {
    if (!ready_) return false;
    ready_ = false;  // once: libpng's reading is done either way
    // Made before the setjmp: a fault's longjmp passes no destructor on its way back here.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        rows[std::size_t(y)] = static_cast<png_bytep>(pixels) + std::ptrdiff_t(y) * pitch;
    if (setjmp(png_jmpbuf(state_->png)) != 0) return false;
    png_read_image(state_->png, rows.data());
    png_read_end(state_->png, nullptr);
    return true;
}

SDL_Surface* loadPng(const std::string& path, std::string& error) {
    PngReader reader(path);
    if (!reader.ok()) {
        error = reader.error();
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, reader.width(), reader.height(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!reader.readInto(surface->pixels, surface->pitch)) {
        error = reader.error();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        rows[std::size_t(y)] =
            static_cast<png_bytep>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
    volatile bool written = false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = std::strerror(errno);
    } else if (png_structp png =
                   png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning)) {
        png_infop info = png_create_info_struct(png);
        if (info && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file.get());
            png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8,
                         PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            png_write_image(png, rows.data());
            png_write_end(png, nullptr);
            written = true;
        } else if (!info) {
            error = "out of memory";
        }
        png_destroy_write_struct(&png, info ? &info : nullptr);
    } else {
        error = "out of memory";
    }
    if (file && std::fclose(file.release()) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    SDL_FreeSurface(rgba);
    if (!written) std::remove(path.c_str());
    return written;
}

}  // namespace desktop
