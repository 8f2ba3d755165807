#pragma once
#include <SDL.h>

#include <vector>

#include "app/sdl/letterbox.h"
#include "app/sdl/render_batch.h"
#include "app/sdl/sprite_bank.h"
#include "app/sdl/text_cache.h"
#include "app/shared/presentation.h"
#include "engine/drawlist.h"

namespace desktop {

// Paints one frame's draw list into the current render target: black bars around the play
// area, then every op in order, clipped to the play area. Everything becomes triangles in a
// RenderBatch, so a frame is a handful of SDL calls: sprites from the atlas pages, texts from
// the text page, and the shapes (rectangles, circles, the stream's curves as joined strips).
class DrawRenderer {
  public:
    DrawRenderer(SDL_Renderer* renderer, SpriteBank& sprites, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), texts_(texts), batch_(renderer) {}

    // The game's entries as the front ends present them (frontend::presentDrawing).
    void render(const std::vector<engine::DrawOp>& ops, const Letterbox& box);
    void setPresentation(const frontend::Presentation& how) { presentation_ = how; }
    // SDL_RenderGeometry calls made so far.
    int geometryCalls() const { return batch_.callsMade(); }

  private:
    // Where drawing starts: ops hidden under an opaque picture are skipped.
    std::size_t firstSeen(const std::vector<engine::DrawOp>& ops);
    void sprite(const engine::DrawOp& op, const Letterbox& box);
    void rect(const engine::DrawOp& op, const Letterbox& box);
    void ring(const engine::DrawOp& op, const Letterbox& box);
    // The lines from ops[first] on that join end to start in one colour, width and opacity,
    // as one strip; returns the index of the last line taken.
    std::size_t lines(const std::vector<engine::DrawOp>& ops, std::size_t first,
                      const Letterbox& box);
    void disc(SDL_FPoint centre, double radius, SDL_Color c);

    SDL_Renderer* renderer_;
    SpriteBank& sprites_;
    TextCache& texts_;
    RenderBatch batch_;
    std::vector<SDL_FPoint> points_;  // the strip being built, in output pixels
    frontend::Presentation presentation_;
    std::vector<engine::DrawOp> presented_;  // the frame's entries as painted
};

}  // namespace desktop
