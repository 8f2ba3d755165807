/*
 * Turns the command-line words into an Options value, or into an error message that ends with the
 * usage text. The work goes in two stages: a single pass over the words fills the fields and
 * checks each value by itself, then the checks after the loop look at which options were given
 * together. The first mistake found ends the parse, so a caller gets either a complete set of
 * options or none. The two texts are written by hand beside the parser and do not follow it by
 * themselves.
 */
#include "app/sdl/options.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/number_text.h"
#include "engine/world.h"

namespace desktop {

// parseOptions puts this after its one-line message on every mistake, so it has to read well
// straight below an error and end with a newline.
const char* const kUsage =
    "usage: ghosthunt [--fullscreen] [--reduce-flashing] [--tilt-keys] [--debug-keys]\n"
    "                 [--records FILE] [--seed N] [--record FILE] [--frame-log FILE] [--assets "
    "DIR]\n"
    "       ghosthunt --script FILE --screenshot OUT.png [--scale N] [--seed N] [--records FILE]"
    " [--reduce-flashing] [--assets DIR]\n"
    "       ghosthunt --replay FILE [--fullscreen] [--reduce-flashing] [--assets DIR]\n"
    "       ghosthunt --help\n";

// An option added to the parser has to be described here and in kUsage too, since nothing ties the
// texts to the branches.
const char* const kHelp =
    "Ghost Hunt: find the ghost with the meter, wear it down with the blaster, trap it.\n"
    "\n"
    "Controls\n"
    "  mouse               steers the meter's cursor and the blaster's cursor\n"
    "  left button         press the buttons; hold to fire the blaster; drag the beaten ghost\n"
    "  Backspace, Escape   on the title: quit; in a hunt: back to the title\n"
    "                      (in fullscreen, Escape leaves fullscreen)\n"
    "  F11, Alt+Enter      fullscreen on or off\n"
    "\n"
    "Options\n"
    "  --fullscreen        start in fullscreen\n"
    "  --reduce-flashing   the blaster's white flash as a soft pulse, for players\n"
    "                      sensitive to flashing light\n"
    "  --tilt-keys         the arrow keys tilt the phone instead of the mouse steering:\n"
    "                      Left and Right tip it sideways (the cursor goes left and right),\n"
    "                      Up and Down tip it toward or away from you (the cursor goes up\n"
    "                      and down); a hundredth a press, a tenth with Shift. It starts\n"
    "                      tipped 0.65 toward you, as a phone is held to read it\n"
    "  --debug-keys        the developer's keys: Q / A (hold) raise / lower the meter,\n"
    "                      R restarts, 1 to the blaster, 2 throws the trap, 3 closes it,\n"
    "                      4 shows the results (a hunt played with them still counts)\n"
    "  --records FILE      the records file (default: recordes.ini in your data folder)\n"
    "  --seed N            the same ghosts every time, for a fair race or a bug report\n"
    "  --record FILE       write the session as a script the simulator replays\n"
    "  --replay FILE       watch a recorded session (a --record file, or a web link's script\n"
    "                      from tools/hunt_link.py) at real speed: Space pauses, End skips\n"
    "                      to the end, Escape closes; your own records stay as they are\n"
    "  --frame-log FILE    write one line for each frame shown (for measuring the pacing)\n"
    "  --assets DIR        the game's pictures, sounds and fonts (default: beside the game)\n"
    "  --script FILE --screenshot OUT.png [--scale N]\n"
    "                      play a simulator script without a window and save its last\n"
    "                      frame as a picture, N times the 480 x 800 play area\n";

// `args` must not include the program's own name, because the word at index 0 is already read as
// an option. When an option is repeated the last one wins: "--seed 1 --seed 2" gives 2. `error` is
// written only on failure.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Fills `error` and hands back the empty result together, so that a check can leave with a
    // single return.
    auto fail = [&](const std::string& what) -> std::optional<Options> {
        error = "ghosthunt: " + what + "\n" + kUsage;
        return std::nullopt;
    };
    // Counts by index because an option with a value moves `i` on to that value, which the loop
    // then steps past.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        static const std::set<std::string, std::less<>> kTakeAValue = {
            "--assets",    "--records", "--script", "--screenshot", "--record",
            "--frame-log", "--seed",    "--scale",  "--replay"};
        // This check keeps every args[++i] below within the list. An option that reads a value
        // must therefore be in the set as well as have a branch; without that, giving it as the
        // last word would read past the end.
        if (kTakeAValue.count(a) && i + 1 >= args.size()) return fail(a + " needs a value");
        if (a == "--tilt-keys") {
            o.tiltKeys = true;
        } else if (a == "--debug-keys") {
            o.debugKeys = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--reduce-flashing") {
            o.reduceFlashing = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so an unknown option later in the line still fails.
            o.help = true;
        } else if (a == "--frame-log") {
            o.frameLog = args[++i];
        } else if (a == "--assets") {
            o.assetsDir = args[++i];
        } else if (a == "--records") {
            o.recordsFile = args[++i];
        } else if (a == "--script") {
            o.script = args[++i];
        } else if (a == "--screenshot") {
            o.screenshot = args[++i];
        } else if (a == "--record") {
            o.record = args[++i];
        } else if (a == "--replay") {
            o.replay = args[++i];
        } else if (a == "--seed") {
            const std::string& v = args[++i];
            std::uint64_t seed = 0;
            // from_chars takes no leading space or sign for an unsigned number, so "-1" is
            // refused, as is a value too big for 64 bits. It stops quietly at the first character
            // that is not a digit: "12x" reads 12, and only comparing `p` with the end catches the
            // rest.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size())
                return fail("--seed needs a whole number");
            // Held as an optional, so a seed of 0 still counts as given, also in the --replay
            // check.
            o.seed = seed;
        } else if (a == "--scale") {
            const std::string& v = args[++i];
            double s = 0;
            auto [p, ec] = engine::parseNumber(v.data(), v.data() + v.size(), s);
            // Not-a-number would pass both range comparisons, since each is false for it; isfinite
            // is what refuses it.
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s <= 0 ||
                s > 8)
                return fail("--scale needs a number above 0, up to 8");
            // The picture is 480 x 800 times the scale, rounded: it needs a pixel each way.
            if (std::lround(engine::kRoomWidth * s) < 1 || std::lround(engine::kRoomHeight * s) < 1)
                return fail(
                    "--scale needs a number that leaves the picture a pixel wide (1/960 "
                    "or more)");
            // At 0.001 the width would be 0.48, which rounds to 0 and is refused above; 0.002
            // gives 0.96 by 1.6, a picture of 1 x 2.
            o.scale = s;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Help comes before the checks on combinations, so "--help --script FILE" still succeeds.
    if (o.help) return o;
    // Both or neither may be given. As this runs first, a --screenshot that gets past it has a
    // --script with it, so the --replay check need only look at the script.
    if (o.script.has_value() != o.screenshot.has_value())
        return fail("--script and --screenshot go together");
    // A replay plays its own seed, records and input: nothing of a session of one's own.
    if (o.replay && (o.record || o.script || o.seed || o.recordsFile || o.tiltKeys || o.debugKeys))
        return fail(
            "--replay plays the script's own seed, records and input: it takes no "
            "--record, --script, --seed, --records, --tilt-keys or --debug-keys");
    return o;
}

}  // namespace desktop
