#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {
class Rng;
}

namespace game {

// What a global is set to at boot and at the start of each hunt: a number, a fresh draw of
// the search's backdrop, or (run start only) left as it is.
struct DrawBackdrop {};
struct Keep {};
inline constexpr DrawBackdrop kDrawBackdrop{};
inline constexpr Keep kKeep{};

// The game-wide named numbers through which the entity kinds talk to each other, one row
// each: name, boot value, run-start value, what it means. The struct, the dumps' list (in this
// order) and both resets are made from these rows. The boot values of the last five are then
// replaced by the records read from the file.
#define GH_GLOBALS(X)                                                                       \
    X(medidorpke, 0, 0, "PKE reading; 100 or more: the ghost is located")                   \
    X(pkemodo, 1, 1, "meter mode: 1 senses `ghost`, 2 senses `ghost2`")                     \
    X(sensibilidade, 2, 2, "tilt sensitivity: the rows of the tilt-to-target table")        \
    X(sorteiobg, kDrawBackdrop, kDrawBackdrop, "backdrop frame of the search, 0..2")        \
    X(dicas, 1, 1, "tips switch")                                                           \
    X(ligarsom, 1, kKeep, "sound switch")                                                   \
    X(vibracaoativar, 1, kKeep, "haptics switch")                                           \
    X(atirando, 0, 0, "firing flag: 1 while the blaster fires")                             \
    X(nblasteresquenta, 0, 0, "blaster heat, 0..10.5")                                      \
    X(angulo, 0, 0, "direction from the blaster to its cursor, degrees")                    \
    X(distanciab2, 0, 0, "a quarter of the distance from the stream tip to the cursor")     \
    X(distanciab2b, 0, 0, "an eighth of that distance")                                     \
    X(raio1, 50, 50, "orbit radius of the stream's blue control points")                    \
    X(raio2, 20, 20, "orbit radius of its red control points")                              \
    X(velorbblue, 30, 30, "orbit speed of the blue control points, degrees a frame")        \
    X(velorbred, 40, 40, "orbit speed of the red control points, degrees a frame")          \
    X(distanciaparaempurrar, 0, 0, "sideways distance from the cursor to the caught ghost") \
    X(meempurre, 0, 0, "push counter: frames in a row that distance was 150 or more")       \
    X(sparkangulo, 0, 0, "rotation of a spark: 0, 90, 180 or 270")                          \
    X(gtled, 0, 0, "trap light columns lit red, 0..30")                                     \
    X(gtled2, 0, 0, "trap light columns turned yellow, 0..30")                              \
    X(gtled2ativ, 0, 0, "1 once the closing stripes rest: starts the yellow sweep")         \
    X(stoptimer, 0, 0, "1 stops the hunt timer")                                            \
    X(yourtime, 0, 0, "frames the hunt timer has counted this hunt")                        \
    X(ytmil, 0, 0, "hundredths the hunt timer shows")                                       \
    X(ytsec, 0, 0, "seconds the hunt timer shows")                                          \
    X(ytmin, 0, 0, "minutes the hunt timer shows")                                          \
    X(besttime, 16200, kKeep, "best hunt time, frames (a record)")                          \
    X(btmil, 0, kKeep, "hundredths of the best time as its clock showed them (a record)")   \
    X(btsec, 0, kKeep, "seconds of the best time (a record)")                               \
    X(btmin, 0, kKeep, "minutes of the best time (a record)")                               \
    X(totalghosts, 0, kKeep, "ghosts captured in all hunts so far (a record)")

struct Globals {
    // Before the boot every global holds its boot number (a drawn backdrop holds 0).
    static constexpr double initial(double v) { return v; }
    static constexpr double initial(DrawBackdrop) { return 0; }

#define GH_GLOBAL_FIELD(name, boot, run, gloss) double name = initial(boot);
    GH_GLOBALS(GH_GLOBAL_FIELD)
#undef GH_GLOBAL_FIELD

    // Boot values of every global (the records are then read over the last five).
    void boot(engine::Rng& rng);
    // The run-start reset; records and settings are left alone.
    void runStart(engine::Rng& rng);

    // Every global by name, in table order, for dumps.
    template <class F>
    void each(F&& f) const {
#define GH_GLOBAL_EACH(name, boot, run, gloss) f(#name, name);
        GH_GLOBALS(GH_GLOBAL_EACH)
#undef GH_GLOBAL_EACH
    }
};

struct GlobalInfo {
    std::string_view name, gloss;
};
inline constexpr std::array kGlobalInfo = {
#define GH_GLOBAL_INFO(name, boot, run, gloss) GlobalInfo{#name, gloss},
    GH_GLOBALS(GH_GLOBAL_INFO)
#undef GH_GLOBAL_INFO
};

}  // namespace game
