#include "app/sdl/window_events.h"

#include "app/sdl/display_mode.h"

namespace desktop {

namespace {

void windowEvent(const SDL_WindowEvent& w, WindowStatus& status) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            status.minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            status.minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            status.focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            status.focused = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            status.mouseX.reset();
            status.mouseY.reset();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            status.exposed = true;
            break;
        default:
            break;
    }
}

}  // namespace

void pumpEvents(SDL_Window* window, WindowStatus& status, EventInput& input, bool paused) {
    status.exposed = false;
    SDL_Event e;
    bool have = paused ? SDL_WaitEvent(&e) == 1 : SDL_PollEvent(&e) == 1;
    for (; have; have = SDL_PollEvent(&e) == 1) {
        if (e.type == SDL_QUIT) status.quit = true;
        if (e.type == SDL_WINDOWEVENT) windowEvent(e.window, status);
        if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
            status.mouseX = e.motion.x;
            status.mouseY = e.motion.y;
        }
        if (isFullscreenToggle(e)) {
            toggleFullscreen(window);
            continue;
        }
        if (isEscapePress(e) && isFullscreen(window)) {
            setFullscreen(window, false);
            status.escapeLeftFullscreen = true;
            continue;
        }
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_ESCAPE && status.escapeLeftFullscreen) {
            status.escapeLeftFullscreen = false;
            continue;
        }
        // Paused at the start of this batch or now: the click that gives the window its
        // focus back arrives just after the focus, in the same batch.
        if (!(isPlayerPress(e) && (paused || status.wantsPause()))) input.handle(e);
    }
}

}  // namespace desktop
