#pragma once
#include <SDL.h>

#include <utility>
#include <vector>

#include "app/sdl/drawn_tiles.h"
#include "app/sdl/turned_picture.h"

namespace desktop {

// Collects a frame's drawing as triangles and sends each run that shares one texture (an
// atlas page, or none for plain colour) and one blend mode to SDL in a single
// SDL_RenderGeometry call. Tint and opacity ride in the vertex colours, so sprites of one page
// in any colour, turned or mirrored, stay in one call. Render state that the frame needs is set
// only when it changes.
class RenderBatch {
  public:
    explicit RenderBatch(SDL_Renderer* renderer);

    // Starts a frame's runs (what SDL holds is asked of it, so another may have drawn since).
    void beginFrame();
    // What the following triangles are drawn with; sends the run before when it changes.
    void use(SDL_Texture* texture, SDL_BlendMode blend);
    // Plain-colour triangles in colour c follow. On the software renderer an opaque colour is
    // written straight: SDL blends a triangle through a picture of its whole bounding box, so
    // a long thin stroke (the stream's curves) costs a box for every piece of it, and blending
    // an opaque colour gives that colour anyway. Elsewhere, where the run's texture holds a
    // block of opaque white (solidAt), they are drawn from it and stay in the run (an opaque
    // colour in an unblended run too): on OpenGL every run is a draw call, and each costs a
    // software OpenGL more than a small picture's pixels.
    void useShapes(SDL_Color c);
    // A texture whose point uv lies inside a block of opaque white, for this frame's shapes.
    void solidAt(SDL_Texture* texture, SDL_FPoint uv);
    // Sends the triangles collected, if any.
    void flush();

    // A quad of four corners in order round its edge, with their texture coordinates
    // (ignored without a texture), in one colour.
    void quad(const SDL_FPoint (&corner)[4], const SDL_FPoint (&uv)[4], SDL_Color c);
    void quad(const SDL_FPoint (&corner)[4], SDL_Color c);
    void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour);
    // A filled upright rectangle as SDL's own fill (which the software renderer does far
    // faster than two triangles), between the runs before and after it.
    void fill(const SDL_FRect& r, SDL_Color c);
    // An upright picture at its own size in pixels, tinted and faded by c, as SDL's own copy:
    // the software renderer blits it (an opaque one straight, row by row) where as triangles
    // it would fill it pixel by pixel. Between the runs before and after it.
    // `nearest`: sampled nearest, which for a copy at its own size on whole pixels gives the
    // same pixels as filtering and costs a software OpenGL a fraction; else as the texture
    // was made (the render scale quality hint).
    void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color c,
              SDL_BlendMode blend, bool nearest = false);
    // On the software renderer, an upright picture at its own size with its opacity
    // multiplied by `alpha` (rounded, as a faded copy of it would hold it) blended straight
    // onto the window, untinted; false, having drawn nothing, where it cannot be.
    bool copyFaded(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Uint8 alpha);
    // Whether a copy of `texture` so tinted and blended goes straight onto the window (no SDL
    // call), as copy() would send it.
    bool copiesStraight(SDL_Texture* texture, SDL_Color c, SDL_BlendMode blend) const;
    // On the software renderer, the picture `from` of `texture` upright and stretched over the
    // box from corner a to corner b (mirrored where b lies left of or above a), tinted and
    // faded by c, sampled nearest and blended straight onto the window: SDL would fill its two
    // triangles pixel by pixel through a picture of each one's box. False, having drawn
    // nothing, where it cannot be.
    bool sample(SDL_Texture* texture, const SDL_Rect& from, SDL_FPoint a, SDL_FPoint b,
                SDL_Color c);
    // On the software renderer, the turned picture `from` of `page` on the parallelogram whose
    // corners p0, p1 and p3 take its top left, top right and bottom left, sampled straight onto
    // the window by `pictures` (TurnedPictures::drawOnto), within clip. False, having drawn
    // nothing, where it cannot be.
    bool turned(TurnedPictures& pictures, SDL_Texture* page, const SDL_Rect& from, SDL_FPoint p0,
                SDL_FPoint p1, SDL_FPoint p3, SDL_Color c, const SDL_Rect& clip);
    // A new vertex, by its index in the current run.
    int vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0});
    void index(int a, int b, int c);

    int callsMade() const { return calls_; }

    // What was drawn while watched: how many drawings (a run of triangles, a copy, a fill, a
    // sampled picture), and the last copy's texture, its part and where it went.
    struct Watched {
        int drawings = 0;
        SDL_Texture* texture = nullptr;
        SDL_Rect from{0, 0, 0, 0}, to{0, 0, 0, 0};
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        SDL_Color colour{0, 0, 0, 0};
        bool nearest = false;
    };
    // From now on, until given null: each drawing counted in `watched` and marked in `tiles`
    // (either may be null).
    void watch(Watched* watched, DrawnTiles* tiles) {
        watched_ = watched;
        tiles_ = tiles;
    }
    // On SDL's software renderer a copy is a blit, far faster than triangles; on a GPU the
    // triangles of a run go in one call and are the faster.
    bool copiesAreFaster() const { return software_; }

  private:
    void drawBlend(SDL_BlendMode mode);
    // One drawing over [x0, x1) x [y0, y1), told to whoever watches.
    void drew(double x0, double y0, double x1, double y1);
    // On the software renderer, a copy untinted and unfaded blended straight onto the window
    // as SDL's blitter would blend it, four pixels at a time where SDL takes one, or copied
    // row by row where it is not blended; false, having drawn nothing, where it cannot be (it
    // is then drawn through SDL).
    bool copyStraight(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color c,
                      SDL_BlendMode blend);
    // The window's pixels where such a copy can go straight onto them; null where it cannot.
    SDL_Surface* straightScreen(SDL_Texture* texture, SDL_Color c, SDL_BlendMode blend) const;
    // Sets what SDL holds for a texture where it differs: its blending, its sampling, and the
    // tint and opacity a copy gives it (white and opaque for triangles, whose vertex colours
    // carry their own).
    void textureState(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color mod,
                      SDL_ScaleMode sampling);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    struct Solid {
        SDL_Texture* texture;
        SDL_FPoint uv;
    };
    std::vector<Solid> solid_;
    // Shapes are being drawn from the run's texture, every vertex at shapeUv_.
    bool shapesOnTexture_ = false;
    SDL_FPoint shapeUv_{0, 0};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
    Watched* watched_ = nullptr;
    DrawnTiles* tiles_ = nullptr;
    bool software_ = false;
    SDL_ScaleMode made_ = SDL_ScaleModeNearest;  // the sampling SDL gives a new texture
};

// The game's BGR colour and opacity as an SDL colour.
SDL_Color toSdlColour(unsigned colour, double alpha);

}  // namespace desktop
