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
    // Something else drew on the window, or its pixels were lost: the next frame is drawn
    // whole. (A new window surface, size, letterbox or backdrop is noticed without it.)
    void redrawWhole() { held_.valid = false; }
    // Frames that began from the last frame's pixels, the backdrop put back only where that
    // frame drew over it, so far.
    int framesFromHeldScreen() const { return framesFromHeld_; }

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
    // On the software renderer, where the window still shows the last frame over the same
    // backdrop: the backdrop put back where that frame drew over it, and true; false (having
    // drawn nothing) where the frame is to be drawn whole.
    bool backdropRestored(const std::vector<engine::DrawOp>& ops, std::size_t first,
                          std::size_t end, const Letterbox& box, const SDL_Rect& clip);
    // What the window holds once a frame is drawn over the backdrop ops[first..end), for the
    // next frame to start from (`restored`: the backdrop was put back, not drawn).
    void holdScreen(const std::vector<engine::DrawOp>& ops, std::size_t first, std::size_t end,
                    const Letterbox& box, const SDL_Rect& clip, bool restored);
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
    // The backdrop layers ops[first..end) into `layers`.
    static void layersOf(const std::vector<engine::DrawOp>& ops, std::size_t first, std::size_t end,
                         std::vector<BackdropLayer>& layers);
    double keptScale_ = 0;
    SDL_Rect keptClip_{0, 0, 0, 0};
    SDL_Texture* kept_ = nullptr;
    // The window's pixels from one frame to the next on the software renderer: the backdrop
    // they were drawn over, where it came from (one copy of a picture's part), and where the
    // frame drew over it. Anything else (another window surface, size, letterbox, room, or a
    // backdrop not drawn as one copy) and the next frame is drawn whole.
    struct HeldScreen {
        bool valid = false;
        std::vector<BackdropLayer> backdrop;
        double scale = 0;
        SDL_Rect clip{0, 0, 0, 0};
        const SDL_Surface* surface = nullptr;
        const void* pixels = nullptr;
        int w = 0, h = 0, pitch = 0;
        RenderBatch::Watched source;  // the backdrop's copy
        DrawnTiles drawn;
    };
    HeldScreen held_;
    int framesFromHeld_ = 0;
    RenderBatch::Watched backdropDrawn_;
    DrawnTiles drawing_;  // this frame's, over the backdrop
};

}  // namespace desktop
