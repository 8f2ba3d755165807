#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"

namespace desktop {

// SDL's font library (SDL_ttf, and FreeType, HarfBuzz and GLib behind it) is not linked to the
// game but loaded on a thread of its own as the game starts: loading and binding those
// libraries at every start would delay the window, which needs no font until its first frame.
// The game calls the TTF_ functions as declared in SDL_ttf.h; each waits, the first time, for
// the library to be loaded (loading it then if nothing has started it). A library that cannot
// be loaded makes TTF_Init fail, saying why in SDL_GetError.

// A font wanted by the first frame: opened while the window starts, and its glyphs for
// `characters` made, so that the first TTF_OpenFont of the same file at the same size takes it
// as it is.
struct FontAhead {
    std::filesystem::path file;
    int pixelSize = 0;
    std::string characters;
};

// Starts loading the library and opening `fonts` (at most once; later calls do nothing).
void loadFontsAhead(std::vector<FontAhead> fonts);
// The same for every font of the manifest at the size a play area drawn at `scale` shows it;
// the first listed (the title's) with the glyphs of every printable ASCII character made.
void loadFontsAhead(const engine::Assets& assets, const AssetFiles& files, double scale);

// TTF_Init for the game: false, having said why, when the library cannot be used.
bool startFonts();

// The fonts opened ahead not yet taken by a TTF_OpenFont.
int fontsAheadWaiting();

}  // namespace desktop
