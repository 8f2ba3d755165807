#pragma once
#include <SDL.h>

#include <future>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"

namespace desktop {

// The pixel formats of atlas pages, with an alpha channel and without, laid out as the
// renderer's output is, so that SDL's software renderer copies them without converting.
struct PageFormats {
    Uint32 alpha, opaque;
};
PageFormats pageFormats(SDL_Renderer* renderer);

// Every sprite frame of the manifest, made at the size it appears in the window (from the
// build's pictures, with good filtering) and packed into a few atlas textures, so drawing
// scales nothing and sprites of one page go to SDL together. The pictures are decoded on
// several threads, starting as soon as the bank is made (while the rest of the game starts),
// and let go once they are textures. When the window settles at a new size the pictures are
// made again for it in the background; until they are ready the old ones are drawn scaled.
// A frame whose picture is missing shows as a checked placeholder (and is reported once), so
// an unfinished picture is obvious on screen but never stops the game.
class SpriteBank {
  public:
    SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets, const AssetFiles& files);
    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    // The play area's scale in output pixels for this frame. The first call waits for the
    // pictures; later calls start making them afresh once a new scale has held for a moment,
    // and take them up when they are ready.
    void useScale(double scale);

    struct Frame {
        SDL_Texture* texture = nullptr;            // the atlas page
        SDL_FRect uv{0, 0, 0, 0};                  // its place on the page, 0..1
        const engine::SpriteInfo* info = nullptr;  // null: a name the manifest lacks
        bool opaque = false;                       // every pixel fully opaque
    };
    // Never fails once a scale is in use: unknown names and missing pictures give the
    // placeholder.
    Frame frame(std::string_view sprite, int frame);

    int missingFrames() const { return missing_; }
    int pages() const { return static_cast<int>(pages_.size()); }

    // The pictures decoded for one scale, waiting to be packed (public for the workers).
    struct Picture {
        SDL_Surface* surface = nullptr;  // null: missing, shown as the placeholder
        bool opaque = false;
    };

  private:
    std::vector<Picture> decode(double scale) const;
    void pack(std::vector<Picture> pictures, double scale);
    void release();

    SDL_Renderer* renderer_;
    const engine::Assets& assets_;
    AssetFiles files_;
    std::vector<int> firstFrame_;  // by the sprite's place in the manifest: its first frame
    std::vector<Frame> frames_;    // every frame, then the placeholder for unknown names
    std::vector<SDL_Texture*> pages_;
    double scale_ = 0;  // the scale the pages were made for; 0 before the first
    std::future<std::vector<Picture>> coming_;
    double comingScale_ = 0;
    double wantedScale_ = 0;
    int wantedFor_ = 0;  // frames the wanted scale has held
    std::set<std::string, std::less<>> warnedUnknown_;
    int missing_ = 0;
};

}  // namespace desktop
