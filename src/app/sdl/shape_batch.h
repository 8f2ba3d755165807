#pragma once
#include <SDL.h>

#include <vector>

#include "app/sdl/letterbox.h"
#include "engine/drawlist.h"

namespace desktop {

// Rectangles, circles and lines turned into coloured triangles and sent to the GPU in one
// SDL_RenderGeometry call for each run of shapes between sprites and texts (the blaster's
// stream, dozens of segments, is one call). A line is a quad; where a line begins at the end
// of the line before it, a filled disc covers the joint, so a bent stream shows no notch.
class ShapeBatch {
  public:
    void add(const engine::DrawOp& op, const Letterbox& box);
    // Sends the collected triangles, if any, and starts a new batch.
    void flush(SDL_Renderer* renderer);
    int callsMade() const { return calls_; }
    std::size_t vertexCount() const { return vertices_.size(); }

  private:
    void rect(const engine::DrawOp& op, const Letterbox& box, SDL_Color c);
    void ring(double cx, double cy, double radius, double thickness, SDL_Color c);
    void disc(double cx, double cy, double radius, SDL_Color c);
    void quad(double x1, double y1, double x2, double y2, double halfWidth, SDL_Color c);
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, SDL_Color c);

    std::vector<SDL_Vertex> vertices_;
    bool haveLineEnd_ = false;
    double lastX_ = 0, lastY_ = 0;  // play units: where the previous line ended
    int calls_ = 0;
};

// The game's BGR colour and opacity as an SDL colour.
SDL_Color toSdlColour(engine::Colour c, double alpha);

}  // namespace desktop
