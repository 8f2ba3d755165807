#include "app/sdl/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// A PNG file of a colour type and depth written byte by byte, the pixels a small pattern
// that every channel and opacity takes part in.
struct Kind {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    bool transparentKey;  // a tRNS chunk: one colour (or palette entry) clear
};

void writeKind(const Kind& k, const std::string& path, int w, int h) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), k.depth, k.colourType,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (k.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 200, 10}};
        png_set_PLTE(png, info, palette, 4);
        if (k.transparentKey) {
            png_byte alpha[4] = {255, 0, 128, 255};
            png_set_tRNS(png, info, alpha, 4, nullptr);
        }
    } else if (k.transparentKey) {
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = 0;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const int channels = k.colourType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : k.colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : k.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                     : 1;
    const int bytesPerSample = k.depth == 16 ? 2 : 1;
    std::vector<png_byte> row(std::size_t(w * channels * bytesPerSample + 8));
    png_set_packing(png);  // rows of one byte a sample below 8 bits
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c) {
                    const int most =
                        k.colourType == PNG_COLOR_TYPE_PALETTE ? 3 : (1 << k.depth) - 1;
                    const int v = ((x * 7 + y * 13 + c * 5) % (most + 1));
                    const std::size_t at = std::size_t((x * channels + c) * bytesPerSample);
                    if (bytesPerSample == 2) {
                        row[at] = png_byte(v >> 8);
                        row[at + 1] = png_byte(v & 0xFF);
                    } else {
                        row[at] = png_byte(v);
                    }
                }
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// What SDL_image makes of the file, as ARGB8888 (the pictures' form in the game).
std::vector<Uint32> throughSdlImage(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::vector<Uint32> out;
    for (int y = 0; y < argb->h; ++y) {
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        y * argb->pitch);
        out.insert(out.end(), p, p + argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), p, p + s->w);
    }
    return out;
}

TEST(PngFile, ReadsEveryKindOfFileAsSdlImageDoes) {
    const Kind kinds[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb 8 with a clear colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"palette 8 with clear entries", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    };
    testing_support::ScratchDir dir;
    IMG_Init(IMG_INIT_PNG);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = (dir / "picture.png").string();
        writeKind(k, path, 19, 11);
        std::string error;
        SDL_Surface* s = desktop::loadPng(path, error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(s->w, 19);
        EXPECT_EQ(s->h, 11);
        EXPECT_EQ(pixelsOf(s), throughSdlImage(path));
        SDL_FreeSurface(s);
    }
    IMG_Quit();
}

TEST(PngFile, AGameScreenshotReadsBackAsItWasWritten) {
    testing_support::ScratchDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 23 * 7; ++i) p[i] = 0x01020304u * Uint32(i) | (Uint32(i * 37) << 24);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(desktop::savePng(s, path, error)) << error;
    SDL_Surface* back = desktop::loadPng(path, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(pixelsOf(back), pixelsOf(s));
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

TEST(PngFile, ABrokenOrMissingFileIsRefusedWithAReason) {
    testing_support::ScratchDir dir;
    const std::string whole = (dir / "whole.png").string();
    writeKind({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, whole, 40, 40);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string corrupt = bytes;
    corrupt[bytes.size() / 2] = char(corrupt[bytes.size() / 2] ^ 0x5A);
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"only its signature", bytes.substr(0, 8)},
        {"a byte changed in its pixels", corrupt},
        {"not a PNG", "GIF89a and the rest"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "broken.png").string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_EQ(desktop::loadPng(path, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(desktop::loadPng((dir / "absent.png").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    // A screenshot that cannot be written leaves no file behind.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(desktop::savePng(s, (dir / "no-such-folder" / "shot.png").string(), error));
    SDL_FreeSurface(s);
}

}  // namespace
