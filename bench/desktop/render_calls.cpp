#include "render_calls.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string_view>

namespace {
long gCalls = 0, gDraws = 0;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

long bench::renderCalls() { return gCalls; }
long bench::drawCalls() { return gDraws; }

// Each stand-in counts one call and hands it to SDL's own function.
#define GH_COUNTED(ret, name, params, args)                                           \
    extern "C" ret SDLCALL name params {                                              \
        static const auto real = next<ret(SDLCALL*) params>(#name);                   \
        static const bool draws = std::string_view(#name).find("SDL_Render") == 0 &&  \
                                  std::string_view(#name) != "SDL_RenderSetClipRect"; \
        ++gCalls;                                                                     \
        gDraws += draws;                                                              \
        return real args;                                                             \
    }

GH_COUNTED(int, SDL_RenderClear, (SDL_Renderer * r), (r))
GH_COUNTED(int, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* c), (r, c))
GH_COUNTED(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 a, Uint8 b, Uint8 c, Uint8 d),
           (r, a, b, c, d))
GH_COUNTED(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m))
GH_COUNTED(int, SDL_RenderGeometry,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* i, int ni),
           (r, t, v, n, i, ni))
GH_COUNTED(int, SDL_RenderGeometryRaw,
           (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xs, const SDL_Color* c, int cs,
            const float* uv, int us, int n, const void* i, int ni, int is),
           (r, t, xy, xs, c, cs, uv, us, n, i, ni, is))
GH_COUNTED(int, SDL_RenderCopy,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d), (r, t, s, d))
GH_COUNTED(int, SDL_RenderCopyF,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d), (r, t, s, d))
GH_COUNTED(int, SDL_RenderCopyEx,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
            const SDL_Point* c, SDL_RendererFlip f),
           (r, t, s, d, a, c, f))
GH_COUNTED(int, SDL_RenderCopyExF,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
            const SDL_FPoint* c, SDL_RendererFlip f),
           (r, t, s, d, a, c, f))
GH_COUNTED(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d))
GH_COUNTED(int, SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d))
GH_COUNTED(int, SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* d, int n), (r, d, n))
GH_COUNTED(int, SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* d, int n), (r, d, n))
GH_COUNTED(int, SDL_SetTextureColorMod, (SDL_Texture * t, Uint8 a, Uint8 b, Uint8 c), (t, a, b, c))
GH_COUNTED(int, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 a), (t, a))
GH_COUNTED(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m))
GH_COUNTED(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* r, const void* p, int n),
           (t, r, p, n))
GH_COUNTED(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * r, SDL_Surface* s), (r, s))
GH_COUNTED(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * r, Uint32 f, int a, int w, int h),
           (r, f, a, w, h))
GH_COUNTED(int, SDL_SetRenderTarget, (SDL_Renderer * r, SDL_Texture* t), (r, t))
