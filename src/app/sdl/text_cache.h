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
#include "app/sdl/render_batch.h"
#include "app/sdl/shelf_packer.h"
#include "engine/assets.h"
#include "engine/drawlist.h"

namespace desktop {

// The game's texts, rasterised at the size they appear on screen (so they stay crisp at any
// window size) onto one atlas page, so that every text of a frame in a row is one draw. Each
// text is rendered once in white and takes its colour and opacity from the vertex colours, so
// a shadowed text (black, then white) costs one entry. The page starts at a quarter of its
// size and grows to it when first full; when full again it is cleared and the texts still in
// use are rendered onto it again; the page's size bounds the memory.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, const engine::Assets& assets, AssetFiles files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Adds one text op to the batch, centred on its point; each "\n"-separated line is
    // centred by itself.
    void draw(const engine::DrawOp& op, const Letterbox& box, RenderBatch& batch);
    // Renders the frame's new texts onto the page before anything is drawn from it: on an
    // OpenGL that rasterises on the processor, writing to a page that drawing queued this
    // frame still reads makes it finish that drawing first, and a clock's new figures come
    // every frame.
    void prepare(const std::vector<engine::DrawOp>& ops, const Letterbox& box, RenderBatch& batch);

    std::size_t cachedTexts() const { return entries_.size(); }
    // The text page and the point inside its block of opaque white, from which plain-colour
    // shapes can be drawn in the texts' run; no page when there is none yet.
    SDL_Texture* page() const { return page_; }
    SDL_FPoint solidPoint() const { return solid_; }

  private:
    struct Line {
        SDL_Rect place{0, 0, 0, 0};  // on the page; empty for an empty line
        int height = 0;
    };
    struct Entry {
        std::vector<Line> lines;
        int lineSkip = 0;
    };
    TTF_Font* font(std::string_view name, int pixelSize);
    // The op's text on the page, rendered there now if it is not yet; null when it cannot be.
    const Entry* entry(const engine::DrawOp& op, const Letterbox& box, RenderBatch& batch);
    // Null when even an empty page cannot take the text.
    // The text's lines in `colour`, kept under `key`.
    const Entry* make(TTF_Font* font, const std::string& text, SDL_Color colour, std::string key,
                      RenderBatch& batch);
    void startPage(int side);
    void clearPage(RenderBatch& batch);
    // Puts the block of white on the page, first, as it is started or cleared.
    void placeSolid();

    SDL_Renderer* renderer_;
    const engine::Assets& assets_;
    AssetFiles files_;
    double scale_ = 0;
    SDL_Texture* page_ = nullptr;
    int pageSide_ = 0;
    int fullSide_ = 0;  // the page's side at this scale; it starts at half of it
    Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
    ShelfPacker packer_{0, 0, 0};
    SDL_FPoint solid_{0, 0};
    std::unordered_map<std::string, TTF_Font*> fonts_;  // "name@size"
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> warned_;
};

}  // namespace desktop
