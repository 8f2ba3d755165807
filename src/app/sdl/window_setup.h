#pragma once
#include <SDL.h>

// Opening the game's window: whether there is a display at all, the window's first size, and
// the renderer (the GPU where there is one).
namespace desktop {

bool noDisplay();
void initialWindowSize(int& w, int& h);
void growOnDenseScreen(SDL_Window* window, SDL_Renderer* renderer);
// The GPU's renderer where there is a GPU; elsewhere (only a software OpenGL, or none) SDL's
// software renderer, presenting without OpenGL.
SDL_Renderer* makeRenderer(SDL_Window* window);

}  // namespace desktop
