#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/sdl/gl_blit.h"
#include "app/sdl/letterbox.h"
#include "app/sdl/render_batch.h"
#include "app/sdl/sprite_bank.h"
#include "app/sdl/text_cache.h"
#include "app/sdl/turned_picture.h"
#include "app/shared/presentation.h"
#include "engine/drawlist.h"

namespace desktop {

// Paints one frame's draw list into the current render target: black bars around the play
// area, then every op in order, clipped to the play area. Most become triangles in a
// RenderBatch, so a frame is a handful of SDL calls: sprites from the atlas pages, texts from
// the text page, and the shapes (rectangles, circles, the stream's curves as joined strips).
// On SDL's software renderer, where triangles are slow, large pictures are copies instead
// (turned ones from a picture sampled for the frame).
class DrawRenderer {
  public:
    DrawRenderer(SDL_Renderer* renderer, SpriteBank& sprites, TextCache& texts)
        : renderer_(renderer),
          sprites_(sprites),
          texts_(texts),
          batch_(renderer),
          turned_(renderer),
          blit_(renderer) {}
    ~DrawRenderer();
    DrawRenderer(const DrawRenderer&) = delete;
    DrawRenderer& operator=(const DrawRenderer&) = delete;

    // The game's entries as the front ends present them (frontend::presentDrawing).
    void render(const std::vector<engine::DrawOp>& ops, const Letterbox& box);
    void setPresentation(const frontend::Presentation& how) { presentation_ = how; }
    // SDL_RenderGeometry calls made so far.
    int geometryCalls() const { return batch_.callsMade(); }

  private:
    // Where drawing starts: ops hidden under an opaque picture are skipped. Nothing when no
    // opaque picture covers the play area.
    std::optional<std::size_t> firstSeen(const std::vector<engine::DrawOp>& ops);
    // One past the room's backdrop from ops[first] on: the pictures that exactly cover the
    // play area, upright and at their own size, one over the other.
    std::size_t backdropEnd(const std::vector<engine::DrawOp>& ops, std::size_t first);
    // Draws ops[first..end) (the backdrop) from the picture kept of it, made afresh when it
    // has changed and then held for a frame; false where it is to be drawn as it is.
    bool keptBackdrop(const std::vector<engine::DrawOp>& ops, std::size_t first, std::size_t end,
                      const Letterbox& box, const SDL_Rect& clip);
    void letGoOfKept();
    void sprite(const engine::DrawOp& op, const Letterbox& box);
    // An upright picture at its own size on whole pixels, copied (RenderBatch::copy): on
    // OpenGL one copied unblended and untinted goes as a blit where it can.
    void copyOpaque(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color c,
                    SDL_BlendMode blend, bool nearest);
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
    TurnedPictures turned_;
    GlBlit blit_;
    SDL_Rect clip_{0, 0, 0, 0};       // the play area in output pixels, this frame
    std::vector<SDL_FPoint> points_;  // the strip being built, in output pixels
    frontend::Presentation presentation_;
    std::vector<engine::DrawOp> presented_;  // the frame's entries as painted
    // The backdrop (a room's picture and the full-screen pictures over it) changes only with
    // the room, yet where pixels are drawn on the processor (SDL's software renderer, a
    // software OpenGL) blending the pictures over it costs more than all else a frame draws:
    // it is kept drawn, once it has held for two frames, and copied whole. (A GPU loses only
    // a texture's memory by it.)
    struct BackdropLayer {
        std::string_view sprite;  // the manifest's names live as long as the game
        int frame;
        engine::Colour colour;
        double alpha;
        bool operator==(const BackdropLayer&) const = default;
    };
    std::vector<BackdropLayer> lastBackdrop_, keptBackdrop_, backdrop_;
    double keptScale_ = 0;
    SDL_Rect keptClip_{0, 0, 0, 0};
    SDL_Texture* kept_ = nullptr;
};

}  // namespace desktop
