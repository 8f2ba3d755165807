// The font library loaded by the game itself, and the fonts it opens ahead. Each case runs in a
// process of its own (the library and its fonts ahead are the process's, made once), and fails
// with a message on its standard error.
#include "app/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

const std::filesystem::path kFonts = std::filesystem::path(GH_ASSETS_OUT) / "fonts";
const std::filesystem::path kSans = kFonts / "DejaVuSans-Bold.ttf";
const std::filesystem::path kMono = kFonts / "DejaVuSansMono-Bold.ttf";
constexpr const char* kText = "ghosts captured: 7\nrecord:  0:42:17";

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s (%s)\n", what, SDL_GetError());
    std::exit(1);
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + std::ptrdiff_t(y) * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + std::ptrdiff_t(y) * b->pitch,
                        std::size_t(a->w) * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

// The title's lines as the game draws them, in white and in the black of their shadow.
bool drawsAlike(TTF_Font* a, TTF_Font* b) {
    for (const SDL_Color c : {SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 255}})
        for (const char* line : {"ghosts captured: 7", "record:  0:42:17"}) {
            SDL_Surface* sa = TTF_RenderUTF8_Blended(a, line, c);
            SDL_Surface* sb = TTF_RenderUTF8_Blended(b, line, c);
            const bool same = samePixels(sa, sb);
            SDL_FreeSurface(sa);
            SDL_FreeSurface(sb);
            if (!same) return false;
        }
    return TTF_FontHeight(a) == TTF_FontHeight(b) && TTF_FontLineSkip(a) == TTF_FontLineSkip(b);
}

class FontLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (!std::filesystem::exists(kSans) || !std::filesystem::exists(kMono))
            GTEST_SKIP() << "the build's fonts are missing";
    }
};

TEST_F(FontLibrary, AFontOpenedAheadIsTakenOnceAndDrawsAsOneOpenedAfresh) {
    EXPECT_EXIT(
        {
            // Two sizes of one file (sharing its mapping) and another file.
            desktop::loadFontsAhead({{kSans, 24, kText}, {kSans, 13, ""}, {kMono, 18, ""}});
            check(desktop::startFonts(), "the library starts");
            check(desktop::fontsAheadWaiting() == 3, "every font waits");
            TTF_Font* ahead = TTF_OpenFont(kSans.c_str(), 24);
            check(ahead != nullptr && desktop::fontsAheadWaiting() == 2, "the first is taken");
            // Asked for again, or at another size, a font is opened afresh.
            TTF_Font* again = TTF_OpenFont(kSans.c_str(), 24);
            TTF_Font* larger = TTF_OpenFont(kSans.c_str(), 25);
            check(again && again != ahead && larger && desktop::fontsAheadWaiting() == 2,
                  "the same font asked for again is another");
            check(drawsAlike(ahead, again), "its texts are drawn pixel for pixel alike");
            TTF_Font* small = TTF_OpenFont(kSans.c_str(), 13);
            TTF_Font* smallAgain = TTF_OpenFont(kSans.c_str(), 13);
            check(small && smallAgain && desktop::fontsAheadWaiting() == 1, "the second is taken");
            check(drawsAlike(small, smallAgain), "so are those of the second, without glyphs made");
            for (TTF_Font* f : {ahead, again, larger, small, smallAgain}) TTF_CloseFont(f);
            TTF_Quit();
            // The one never taken went with the game's last TTF_Quit; the library starts again.
            check(desktop::fontsAheadWaiting() == 0, "the font never taken is let go");
            check(TTF_Init() == 0, "the library starts again");
            TTF_Font* f = TTF_OpenFont(kMono.c_str(), 18);
            check(f != nullptr, "a font opens after");
            TTF_CloseFont(f);
            TTF_Quit();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FontLibrary, AFontThatCannotBeReadAheadIsNotKeptAndFailsAsUsualWhenOpened) {
    EXPECT_EXIT(
        {
            const std::filesystem::path missing = kFonts / "no-such-font.ttf";
            const std::filesystem::path notAFont =
                std::filesystem::path(GH_SOURCE_DIR) / "assets" / "manifest.txt";
            desktop::loadFontsAhead(
                {{missing, 24, kText}, {kFonts, 24, ""}, {notAFont, 24, kText}});
            check(desktop::startFonts(), "the library starts");
            check(desktop::fontsAheadWaiting() == 0, "nothing waits");
            check(TTF_OpenFont(missing.c_str(), 24) == nullptr, "a missing file fails");
            check(TTF_OpenFont(kFonts.c_str(), 24) == nullptr, "a folder fails");
            check(TTF_OpenFont(notAFont.c_str(), 24) == nullptr, "a file not a font fails");
            TTF_Quit();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FontLibrary, IsLoadedWhenFirstCalledWithoutBeingAskedAhead) {
    EXPECT_EXIT(
        {
            check(TTF_Init() == 0, "the library starts");
            TTF_Font* f = TTF_OpenFont(kSans.c_str(), 24);
            check(f != nullptr && TTF_FontHeight(f) > 0, "a font opens");
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, "record", SDL_Color{255, 255, 255, 255});
            check(s != nullptr && s->w > 0, "a text is drawn");
            SDL_FreeSurface(s);
            TTF_CloseFont(f);
            TTF_Quit();
            // Asked for ahead once the library is in use, nothing more is opened.
            desktop::loadFontsAhead({{kSans, 24, kText}});
            check(desktop::fontsAheadWaiting() == 0, "nothing is opened late");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
