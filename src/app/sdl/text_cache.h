#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/sdl/asset_files.h"
#include "app/sdl/letterbox.h"
#include "engine/assets.h"
#include "engine/drawlist.h"

namespace desktop {

// The game's texts, rasterised at the size they appear on screen (so they stay crisp at any
// window size) and kept while in use. Each text is rendered once in white and takes its colour
// and opacity from texture modulation, so a shadowed text (black, then white) costs one entry.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, const engine::Assets& assets, AssetFiles files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Draws one text op, centred on its point; each "\n"-separated line is centred by itself.
    void draw(const engine::DrawOp& op, const Letterbox& box);
    // Ends a frame: forgets texts not drawn for a while.
    void endFrame();

    std::size_t cachedTexts() const { return entries_.size(); }

  private:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line
        int width = 0, height = 0;
    };
    struct Entry {
        std::vector<Line> lines;
        int lineSkip = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(std::string_view name, int pixelSize);
    Entry make(TTF_Font* font, const std::string& text);
    void clear();

    SDL_Renderer* renderer_;
    const engine::Assets& assets_;
    AssetFiles files_;
    double scale_ = 0;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // "name@size"
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> warned_;
    std::uint64_t frame_ = 0;
};

}  // namespace desktop
