#include "app/sdl/gl_blit.h"

#include <SDL_opengl.h>

#include <string_view>

namespace desktop {

struct GlBlit::Gl {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    void(APIENTRY* getIntegerv)(GLenum, GLint*);
    GLboolean(APIENTRY* isEnabled)(GLenum);
    void(APIENTRY* enable)(GLenum);
    void(APIENTRY* disable)(GLenum);
    GLenum(APIENTRY* getError)();
};

namespace {

template <class F>
bool load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
}

}  // namespace

GlBlit::GlBlit(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name) != "opengl" || !SDL_GL_GetCurrentContext() ||
        !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
        return;
    auto gl = std::make_unique<Gl>();
    if (!load(gl->genFramebuffers, "glGenFramebuffers") ||
        !load(gl->deleteFramebuffers, "glDeleteFramebuffers") ||
        !load(gl->bindFramebuffer, "glBindFramebuffer") ||
        !load(gl->framebufferTexture2D, "glFramebufferTexture2D") ||
        !load(gl->checkFramebufferStatus, "glCheckFramebufferStatus") ||
        !load(gl->blitFramebuffer, "glBlitFramebuffer") ||
        !load(gl->getIntegerv, "glGetIntegerv") || !load(gl->isEnabled, "glIsEnabled") ||
        !load(gl->enable, "glEnable") || !load(gl->disable, "glDisable") ||
        !load(gl->getError, "glGetError"))
        return;
    GLuint framebuffer = 0;
    gl->genFramebuffers(1, &framebuffer);
    if (!framebuffer) return;
    framebuffer_ = framebuffer;
    gl_ = std::move(gl);
}

GlBlit::~GlBlit() {
    // Only while the renderer's context lives (it owns the framebuffer's name anyway).
    if (gl_ && SDL_GL_GetCurrentContext()) {
        const GLuint framebuffer = framebuffer_;
        gl_->deleteFramebuffers(1, &framebuffer);
    }
}

bool GlBlit::copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to) {
    if (!gl_ || !texture || from.w != to.w || from.h != to.h || from.w <= 0 || from.h <= 0 ||
        SDL_GetRenderTarget(renderer_))
        return false;
    // Window pixels as SDL draws them: no viewport, scale or logical size of SDL's own.
    int ow = 0, oh = 0, lw = 0, lh = 0;
    float sx = 1, sy = 1;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || sx != 1 || sy != 1 || lw || lh ||
        viewport.x != 0 || viewport.y != 0 || viewport.w != ow || viewport.h != oh)
        return false;
    // What SDL has queued goes first; binding the texture through SDL tells it of the change.
    SDL_RenderFlush(renderer_);
    float tw = 0, th = 0;
    if (SDL_GL_BindTexture(texture, &tw, &th) != 0) return false;
    GLint name = 0;
    gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &name);
    SDL_GL_UnbindTexture(texture);
    // A plain two-dimensional texture of exactly the picture's size (not a rectangle one, nor
    // one rounded up to a power of two).
    if (tw != 1 || th != 1 || name == 0) return false;
    GLint drawing = 0, reading = 0;
    gl_->getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    gl_->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    if (drawing != 0) return false;  // not the window after all
    while (gl_->getError() != GL_NO_ERROR) {
    }
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              static_cast<GLuint>(name), 0);
    const bool complete =
        gl_->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        const GLboolean scissor = gl_->isEnabled(GL_SCISSOR_TEST);
        if (scissor) gl_->disable(GL_SCISSOR_TEST);
        // A texture's first row is the picture's top (SDL draws into targets the same way up);
        // the window's first row is its bottom.
        gl_->blitFramebuffer(from.x, from.y, from.x + from.w, from.y + from.h, to.x, oh - to.y,
                             to.x + to.w, oh - to.y - to.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (scissor) gl_->enable(GL_SCISSOR_TEST);
    }
    // The framebuffer never holds on to a texture that may go.
    gl_->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    return complete && gl_->getError() == GL_NO_ERROR;
}

}  // namespace desktop
