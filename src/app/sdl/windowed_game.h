#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/sdl/asset_files.h"
#include "app/sdl/desktop_ports.h"
#include "app/sdl/draw_renderer.h"
#include "app/sdl/event_input.h"
#include "app/sdl/frame_log.h"
#include "app/sdl/loop_clock.h"
#include "app/sdl/mixer_sound.h"
#include "app/sdl/options.h"
#include "app/sdl/records_place.h"
#include "app/sdl/replay_watch.h"
#include "app/sdl/session_recording.h"
#include "app/sdl/sound_log.h"
#include "app/sdl/window_events.h"
#include "app/shared/fixed_clock.h"
#include "app/shared/input_state.h"
#include "app/shared/present_pacer.h"
#include "app/shared/running_game.h"
#include "app/shared/session_policy.h"
#include "platform/ini_store.h"

namespace desktop {

// The game in its window, one pass of the loop at a time: the event pump, pause and focus,
// the fixed step, presenting; `run` sleeps between passes until the next frame is due, and
// each present waits for its moment (frontend::PresentPacer). The clock is CLOCK_MONOTONIC
// unless another is given (a test's own).
class WindowedGame {
  public:
    WindowedGame(const Options& options, const AssetFiles& files, SDL_Window* window,
                 SDL_Renderer* renderer, LoopClock loopClock = LoopClock::monotonic(),
                 ReplayWatch replay = {});

    // Plays until the player quits; the exit status: 0, or 1 when the recording failed.
    int run();
    // Boots the game and starts the clock and the recording.
    void start();
    // One pass without the sleep; false once the player has quit or the game has ended.
    // While paused it waits for the next event.
    bool pass();
    // Ends the recording; false when it could not be written (said on standard error).
    bool finish() { return recording_.finish(); }

    const frontend::RunningGame& game() const { return game_; }
    bool paused() const { return session_.paused(); }
    bool systemPointerShown() const { return pointerShown_; }
    const MixerSound& sound() const { return sound_; }

  private:
    void fitView();
    bool pauseOrResume();  // true while paused
    void apply(const frontend::SessionActions& a);
    void watchKeys();
    void stepDueFrames(int due);
    // dueAt: when the frame shown fell due (in ticks), for one stepped on time.
    void present(std::optional<std::uint64_t> dueAt = std::nullopt);
    void showSystemPointer();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    LoopClock loopClock_;
    SpriteBank sprites_;
    TextCache texts_;
    DrawRenderer painter_;
    MixerSound sound_;
    SoundLog soundLog_;  // the sound calls on their way to sound_
    Controllers pads_;
    ControllerHaptics haptics_;
    DesktopBanner banner_;
    RecordsPlace recordsPlace_;
    SessionRecording recording_;  // before the records are read: it keeps them as they were
    ReplayWatch replay_;          // --replay: the script's seed, records and input
    std::unique_ptr<platform::IniStore> records_;  // the file, or memory when there is none
    std::uint64_t seed_;
    frontend::RunningGame game_;
    frontend::InputState input_;
    EventInput events_;
    frontend::FixedStepClock clock_;
    frontend::PresentPacer pacer_;
    FrameLog frameLog_;
    WindowStatus status_;
    frontend::SessionPolicy session_;
    Letterbox box_;
    int outputWidth_ = 480, outputHeight_ = 800;
    int shownWidth_ = 0, shownHeight_ = 0;  // the output size last presented at
    std::uint64_t presentAskedAt_ = 0;      // when the last present was called
    std::uint64_t presentedAt_ = 0;         // when it returned
    bool shownBefore_ = false;              // a picture has been presented
    bool pacedPresents_ = false;            // in run(): presents wait for their moment
    bool controllersLookedFor_ = false;     // in run(): once the title is up
    bool pointerShown_ = true;
};

}  // namespace desktop
