#pragma once
#include <SDL.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"

namespace desktop {

// Every sprite frame of the manifest as a texture, all loaded at start-up so that nothing
// stalls mid-hunt. A frame whose picture is missing shows as a checked placeholder (and is
// reported once), so an unfinished picture is obvious on screen but never stops the game.
class SpriteBank {
  public:
    SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets, const AssetFiles& files);
    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    struct Frame {
        SDL_Texture* texture = nullptr;
        const engine::SpriteInfo* info = nullptr;  // null: a name the manifest lacks
        bool opaque = false;                       // every pixel fully opaque
    };
    // Never fails: unknown names and missing pictures give the placeholder.
    Frame frame(std::string_view sprite, int frame);

    int missingFrames() const { return missing_; }

  private:
    SDL_Texture* makePlaceholder();
    struct Loaded {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque
    };
    Loaded loadPicture(const std::string& path);

    SDL_Renderer* renderer_;
    const engine::Assets& assets_;
    std::unordered_map<std::string, std::vector<Loaded>> frames_;
    std::vector<SDL_Texture*> owned_;
    SDL_Texture* placeholder_ = nullptr;
    std::set<std::string, std::less<>> warnedUnknown_;
    int missing_ = 0;
};

}  // namespace desktop
