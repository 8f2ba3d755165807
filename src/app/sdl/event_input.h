#pragma once
#include <SDL.h>

#include <optional>

#include "app/sdl/desktop_ports.h"
#include "app/sdl/letterbox.h"
#include "app/shared/input_state.h"
#include "engine/input.h"

namespace desktop {

// Turns SDL's events into the player's input: the mouse button and a finger are the one
// touch, the mouse places the cursors (held at the play area's edge when it strays past it),
// Backspace, Escape and the phone's back key are the back key, the arrows tilt with
// --tilt-keys, and the developer's keys (Q, A, R, 1 to 4) reach the game only with
// --debug-keys: a stray key must not spoil a hunt or its records.
class EventInput {
  public:
    EventInput(frontend::InputState& state, Controllers& pads, bool tiltKeys,
               bool debugKeys = false);

    // Where the play area is, in the renderer's output pixels, and how window coordinates
    // (mouse positions) map onto them on a high-density display.
    void setView(const Letterbox& box, double pixelsPerWindowX, double pixelsPerWindowY,
                 int outputWidth, int outputHeight);
    void handle(const SDL_Event& e);
    // Lets go of the touch, the finger and every key (the window lost focus).
    void releaseAll() {
        state_.releaseAll();
        finger_.reset();
    }
    // Whether the mouse places the cursors (no tilt keys, no tilting controller).
    bool pointerAims() const { return !tiltKeys_ && !pads_.hasTilt(); }

  private:
    void mouseAt(int wx, int wy);
    void key(SDL_Keycode code, Uint16 mod, bool down, bool repeat);

    frontend::InputState& state_;
    Controllers& pads_;
    bool tiltKeys_;
    bool debugKeys_;
    Letterbox box_;
    double perWindowX_ = 1, perWindowY_ = 1;
    int outputWidth_ = 480, outputHeight_ = 800;
    std::optional<SDL_FingerID> finger_;
    int tiltHundredthsX_ = 0, tiltHundredthsZ_ = 0;
};

std::optional<engine::Key> gameKey(SDL_Keycode code);
// The developer's keys: every game key but the back key.
bool isDebugKey(engine::Key k);

// Where --tilt-keys starts: level left to right and tipped toward the player as a phone is
// held to read it, so that Up and Down both steer from the first press.
inline constexpr int kTiltKeysStartHundredthsZ = 65;

// A click, a finger or a key going down: held back from the game while it is paused (a click
// that only brings the window back to the front must not fire the blaster). Letting go is
// always passed on, so nothing stays held.
bool isPlayerPress(const SDL_Event& e);

}  // namespace desktop
