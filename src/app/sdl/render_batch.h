#pragma once
#include <SDL.h>

#include <utility>
#include <vector>

namespace desktop {

// Collects a frame's drawing as triangles and sends each run that shares one texture (an
// atlas page, or none for plain colour) and one blend mode to SDL in a single
// SDL_RenderGeometry call. Tint and opacity ride in the vertex colours, so sprites of one page
// in any colour, turned or mirrored, stay in one call. Render state that the frame needs is set
// only when it changes.
class RenderBatch {
  public:
    explicit RenderBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Forgets what it knows of SDL's render state (someone else may have drawn since).
    void beginFrame();
    // What the following triangles are drawn with; sends the run before when it changes.
    void use(SDL_Texture* texture, SDL_BlendMode blend);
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
    // A new vertex, by its index in the current run.
    int vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0});
    void index(int a, int b, int c);

    int callsMade() const { return calls_; }

  private:
    void drawBlend(SDL_BlendMode mode);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The blend mode SDL holds for each texture drawn this frame, and for plain colour.
    std::vector<std::pair<SDL_Texture*, SDL_BlendMode>> textureBlend_;
    bool drawBlendKnown_ = false;
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_BLEND;
    int calls_ = 0;
};

// The game's BGR colour and opacity as an SDL colour.
SDL_Color toSdlColour(unsigned colour, double alpha);

}  // namespace desktop
