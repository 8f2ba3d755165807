#include "app/sdl/window_setup.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace desktop {

// A window as tall as fits comfortably on the screen, in the play area's proportions.
void initialWindowSize(int& w, int& h) {
    w = 480;
    h = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < 860) {
        h = usable.h - 60;
        w = h * 480 / 800;
    }
}

// SDL falls back to drivers that open no window at all; unless asked for by name, that means
// there is no display to play on.
bool noDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name(driver);
    return (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// On a dense screen whose system does not scale windows itself (X11, for one), a window of
// 480 by 800 pixels is small: grow it by whole steps of the density, as far as the screen has
// room. Where the system scales (its output has more pixels than the window), leave it be.
void growOnDenseScreen(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow != ww || wh <= 0) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    float ddpi = 0;
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 ||
        SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    constexpr float kOrdinaryDpi = 96;
    const int steps = std::min(static_cast<int>(ddpi / kOrdinaryDpi + 0.25f), 3);
    if (steps < 2) return;
    const int h = std::min(wh * steps, usable.h - 60);
    if (h <= wh) return;
    SDL_SetWindowSize(window, h * 480 / 800, h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

namespace {

// Whether this machine may have a GPU for us at all. On Linux a GPU shows as a render node;
// without one every OpenGL is a software one, and loading it only to learn so costs a tenth of
// a second and some 60 MB (Mesa's llvmpipe, with all of LLVM).
bool mayHaveGpu() {
#if defined(__linux__)
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "x11" || driver == "wayland") {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
            if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
        return false;
    }
#endif
    return true;
}

// Whether the renderer's OpenGL rasterises on the processor (Mesa's llvmpipe, softpipe or
// swrast, or another that says so in its name).
bool softwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char*(APIENTRY*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (n.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace

SDL_Renderer* makeRenderer(SDL_Window* window) {
    // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = asked && *asked;
    const bool software = named && SDL_strcasecmp(asked, "software") == 0;
    if (!software && (named || mayHaveGpu())) {
        SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (r && (named || !softwareGl(r))) return r;
        if (r) SDL_DestroyRenderer(r);
    }
    // SDL's own software renderer, presenting as plain X11 images: through OpenGL (SDL's
    // default) a software GL would be loaded only to copy each frame to the screen.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace desktop
