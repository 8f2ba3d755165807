#pragma once
#include <SDL.h>

#include <vector>

#include "app/sdl/letterbox.h"
#include "app/sdl/shape_batch.h"
#include "app/sdl/sprite_bank.h"
#include "app/sdl/text_cache.h"
#include "engine/drawlist.h"

namespace desktop {

// Paints one frame's draw list into the current render target: black bars around the play
// area, then every op in order, clipped to the play area.
class DrawRenderer {
  public:
    DrawRenderer(SDL_Renderer* renderer, SpriteBank& sprites, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), texts_(texts) {}

    void render(const std::vector<engine::DrawOp>& ops, const Letterbox& box);
    const ShapeBatch& shapes() const { return shapes_; }

  private:
    void sprite(const engine::DrawOp& op, const Letterbox& box);

    SDL_Renderer* renderer_;
    SpriteBank& sprites_;
    TextCache& texts_;
    ShapeBatch shapes_;
};

}  // namespace desktop
