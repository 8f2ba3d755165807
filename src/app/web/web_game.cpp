// The game in the page: the core on the web ports, the shared input edges, and the calls the
// page's script makes (boot, input as it happens, run frames, read the drawing, the dumps).
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared/draw_packing.h"
#include "app/shared/fixed_clock.h"
#include "app/shared/input_state.h"
#include "app/shared/pause_overlay.h"
#include "app/shared/presentation.h"
#include "app/shared/running_game.h"
#include "app/shared/script_recorder.h"
#include "app/web/web_ports.h"
#include "app/web/web_share.h"
#include "engine/input.h"
#include "game/keys.h"
#include "game/steering/steering.h"

namespace web {
namespace {

struct WebGame {
    WebGame(std::optional<std::uint64_t> seed, std::string records, bool keepEvents)
        : sound(log, engine::Assets::builtIn()),
          haptics(log),
          banner(log),
          store(std::move(records)),
          keepEvents(keepEvents),
          game({sound, haptics, banner, store}, seed, &log) {}

    platform::EventLog log;
    WebSound sound;
    WebHaptics haptics;
    platform::HeadlessBanner banner;  // no advertising on the web: only the log sees it
    LocalStorageIniStore store;
    bool keepEvents;  // test mode keeps the log for the events dump
    frontend::RunningGame game;
    frontend::InputState input;
    frontend::DrawPacking drawing;
    frontend::Presentation presentation;
    std::vector<engine::DrawOp> presented;  // the last frame's entries as painted
    int pausedShown = 0;                    // 0: the game; 1 or 2: paused, tap or click to resume
    std::string dump;
};

std::unique_ptr<WebGame> current;
// The page's clock counts microseconds (requestAnimationFrame's time, in whole units).
frontend::FixedStepClock frameClock(1000000);

// The seed as `--seed N` reads it: a whole number, nothing else.
std::optional<std::uint64_t> seedFrom(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t seed = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || p != text.data() + text.size()) {
        std::fprintf(stderr, "ghosthunt: the seed must be a whole number; playing unseeded\n");
        return std::nullopt;
    }
    return seed;
}

}  // namespace
}  // namespace web

using web::current;
using web::frameClock;

extern "C" {

// Boots the game: seed text ("" for an unseeded game), the records item's text and its length
// in bytes (0 for none; taken whole, a NUL inside included, as the desktop reads its file), and
// whether the events are kept for the test dumps. Frame 0 has not run when it returns.
EMSCRIPTEN_KEEPALIVE int gh_boot(const char* seed, const char* records, int recordsLength,
                                 int keepEvents) {
    current.reset();
    std::string text(records, recordsLength > 0 ? static_cast<std::size_t>(recordsLength) : 0);
    const std::optional<std::uint64_t> seedValue = web::seedFrom(seed);
    web::share::booted(seedValue, text);
    current = std::make_unique<web::WebGame>(seedValue, std::move(text), keepEvents != 0);
    current->game.boot();
    if (!current->keepEvents) current->log.clear();
    return 1;
}

// --- input as it happens, in play-area units -------------------------------------------------
EMSCRIPTEN_KEEPALIVE void gh_touch_down(double x, double y) { current->input.touchDown(x, y); }
EMSCRIPTEN_KEEPALIVE void gh_touch_move(double x, double y) { current->input.touchMove(x, y); }
EMSCRIPTEN_KEEPALIVE void gh_touch_up() { current->input.touchUp(); }
EMSCRIPTEN_KEEPALIVE int gh_touch_is_down() { return current->input.touchIsDown() ? 1 : 0; }
// The slot of the game's key of that script name ("Backspace", "Q", ... "4"), or -1.
EMSCRIPTEN_KEEPALIVE int gh_key_slot(const char* name) {
    const std::optional<engine::Key> k = game::keyFromName(name);
    return k ? static_cast<int>(*k) : -1;
}
EMSCRIPTEN_KEEPALIVE void gh_key(int slot, int down) {
    if (slot < 0 || slot >= static_cast<int>(game::kKeyCount)) return;
    const engine::Key k{static_cast<std::uint8_t>(slot)};
    down ? current->input.keyDown(k) : current->input.keyUp(k);
}
// Quantised here, once, to what the game steers by: the recording holds the same value, and a
// sensor's jitter below a hundredth of g writes no line (frontend::script::tiltAsSteered).
EMSCRIPTEN_KEEPALIVE void gh_tilt(double x, double z) {
    current->input.setTilt(frontend::script::tiltAsSteered(x), frontend::script::tiltAsSteered(z));
}
EMSCRIPTEN_KEEPALIVE void gh_pointer(int active, double x, double y) {
    current->input.setPointer(active != 0, x, y);
}
// The page was hidden: every key and the touch are let go on the next frames.
EMSCRIPTEN_KEEPALIVE void gh_release_all() { current->input.releaseAll(); }

// --- the tilt table, for the tests that steer the page by tilt ---------------------------------
// A reading reduced to hundredths of g as the game reduces it, and where such a tilt puts the
// cursor's target: x for an x tilt, y for a z tilt.
EMSCRIPTEN_KEEPALIVE int gh_tilt_hundredths(double tilt) {
    return game::steering::hundredths(tilt);
}
EMSCRIPTEN_KEEPALIVE double gh_tilt_target_x(int tx) { return game::steering::targetX(tx); }
EMSCRIPTEN_KEEPALIVE double gh_tilt_target_y(int tz) { return game::steering::targetY(tz); }

// --- the pace: 30 frames a second whatever the display's rate -------------------------------
// Starts counting from now; also after a pause, so the paused time is not owed.
EMSCRIPTEN_KEEPALIVE void gh_clock_restart(double nowMicros) {
    frameClock.restart(static_cast<std::uint64_t>(nowMicros));
}
// The frames due now (a few at most after a stall; the rest is forgotten).
EMSCRIPTEN_KEEPALIVE int gh_clock_advance(double nowMicros) {
    return frameClock.advance(static_cast<std::uint64_t>(nowMicros));
}

// --- frames --------------------------------------------------------------------------------
// Runs up to n frames (fewer once the game has ended); returns the frame number reached.
EMSCRIPTEN_KEEPALIVE double gh_step(int n) {
    web::WebGame& w = *current;
    for (int i = 0; i < n && !w.game.ended() && web::share::frameDue(); ++i) {
        w.game.step(web::share::nextFrame(w.input, w.game));
        if (!w.keepEvents) w.log.clear();
    }
    return static_cast<double>(w.game.frameNumber());
}
EMSCRIPTEN_KEEPALIVE int gh_ended() { return current->game.ended() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int gh_in_hunt() { return current->game.inHunt() ? 1 : 0; }
// Whether the results' prompt is up (the page offers sharing there).
EMSCRIPTEN_KEEPALIVE int gh_results_shown() { return current->game.showsResultsPrompt() ? 1 : 0; }

// --- the drawing of the last frame -----------------------------------------------------------
// Packs the last frame's draw list as the page presents it (frontend::presentDrawing, and the
// paused picture while it is asked for); returns the number of entries.
EMSCRIPTEN_KEEPALIVE int gh_draw_pack() {
    web::WebGame& w = *current;
    if (w.pausedShown != 0) {
        const auto howToResume =
            w.pausedShown == 1 ? frontend::kTapToResume : frontend::kClickToResume;
        frontend::presentDrawing(frontend::pausedFrame(w.game.drawing(), howToResume),
                                 w.presentation, w.presented);
    } else {
        frontend::presentDrawing(w.game.drawing(), w.presentation, w.presented);
    }
    w.drawing.pack(w.presented);
    return static_cast<int>(w.drawing.count());
}
// The player's wish for less flashing (the browser's reduced-motion preference).
EMSCRIPTEN_KEEPALIVE void gh_reduce_flashing(int on) {
    current->presentation.reduceFlashing = on != 0;
}
// While the page waits for the player to come back: 1 "Tap to resume", 2 "Click the game to
// resume", 0 the game's own picture again.
EMSCRIPTEN_KEEPALIVE void gh_show_paused(int how) { current->pausedShown = how; }
// Where each field of a packed entry lies, and the kinds' codes, as JSON: the page reads it once
// at start rather than keeping its own copy (frontend::drawLayoutJson). Callable before boot.
EMSCRIPTEN_KEEPALIVE const char* gh_draw_layout() {
    static const std::string layout = frontend::drawLayoutJson();
    return layout.c_str();
}
EMSCRIPTEN_KEEPALIVE const double* gh_draw_entries() { return current->drawing.entries(); }
EMSCRIPTEN_KEEPALIVE const char* gh_draw_texts() { return current->drawing.texts(); }
EMSCRIPTEN_KEEPALIVE int gh_name_count() { return static_cast<int>(current->drawing.nameCount()); }
EMSCRIPTEN_KEEPALIVE const char* gh_name(int i) {
    return current->drawing.name(static_cast<std::size_t>(i)).c_str();
}

// --- the simulator's dumps: "state", "draw" or "events" -----------------------------------
EMSCRIPTEN_KEEPALIVE const char* gh_dump(const char* what) {
    web::WebGame& w = *current;
    const std::string_view kind(what);
    if (kind == "state")
        w.dump = w.game.dumpState();
    else if (kind == "draw")
        w.dump = w.game.dumpDraw();
    else if (kind == "events")
        w.dump = w.game.dumpEvents();
    else
        w.dump = "null";
    return w.dump.c_str();
}

}  // extern "C"
