#pragma once
#include <SDL.h>

#include <memory>

namespace desktop {

// On SDL's OpenGL renderer, an opaque picture copied pixel for pixel from its texture onto the
// window as a framebuffer blit. SDL draws a copy as two triangles whose fragment code tints
// every pixel; a software OpenGL (Mesa's llvmpipe) runs that code pixel by pixel, and for the
// whole-screen backdrop it is most of what a frame costs over a clear. A blit copies rows.
// SDL's own idea of the OpenGL state is left as it was: only a read framebuffer of our own is
// bound for the blit, and the scissor is put back as it was found.
class GlBlit {
  public:
    explicit GlBlit(SDL_Renderer* renderer);
    ~GlBlit();
    GlBlit(const GlBlit&) = delete;
    GlBlit& operator=(const GlBlit&) = delete;

    // Copies `from` of the texture to `to` on the window, unscaled, after what SDL has queued;
    // false, having drawn nothing, where it cannot (another renderer, a render target, a
    // viewport or scale of SDL's own, a texture OpenGL cannot read from).
    bool copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to);

  private:
    struct Gl;
    SDL_Renderer* renderer_;
    std::unique_ptr<Gl> gl_;  // the functions, where the renderer is SDL's OpenGL one
    unsigned framebuffer_ = 0;
};

}  // namespace desktop
