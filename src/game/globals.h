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
// each: name, boot value, run-start value, record, what it means. The struct, the dumps' list
// (in this order), both resets and the records are made from these rows.
//
// The record column: GH_RECORD(key in the records file, default, rule) for the five numbers
// kept between runs, GH_NO_RECORD for the rest. Their rows' order is the order a save writes
// the keys, as players' files are laid out. The boot values of the record rows last only
// until the records are read, in the same frame: a key that is missing or unusable gives
// the record's default, so the title never shows a boot value.
#define GH_GLOBALS(X)                                                                              \
    X(medidorpke, 0, 0, GH_NO_RECORD, "PKE reading; 100 or more: the ghost is located")            \
    X(pkemodo, 1, 1, GH_NO_RECORD, "meter mode: 1 senses `ghost`, 2 senses `ghost2`")              \
    X(sensibilidade, 2, 2, GH_NO_RECORD, "tilt sensitivity: the rows of the tilt-to-target table") \
    X(sorteiobg, kDrawBackdrop, kDrawBackdrop, GH_NO_RECORD, "backdrop frame of the search, 0..2") \
    X(dicas, 1, 1, GH_NO_RECORD, "tips switch")                                                    \
    X(ligarsom, 1, kKeep, GH_NO_RECORD, "sound switch")                                            \
    X(vibracaoativar, 1, kKeep, GH_NO_RECORD, "haptics switch")                                    \
    X(atirando, 0, 0, GH_NO_RECORD, "firing flag: 1 while the blaster fires")                      \
    X(nblasteresquenta, 0, 0, GH_NO_RECORD, "blaster heat, 0..10.5")                               \
    X(angulo, 0, 0, GH_NO_RECORD, "direction from the blaster to its cursor, degrees")             \
    X(distanciab2, 0, 0, GH_NO_RECORD,                                                             \
      "a quarter of the distance from the stream tip to the cursor")                               \
    X(distanciab2b, 0, 0, GH_NO_RECORD, "an eighth of that distance")                              \
    X(raio1, 50, 50, GH_NO_RECORD, "orbit radius of the stream's blue control points")             \
    X(raio2, 20, 20, GH_NO_RECORD, "orbit radius of its red control points")                       \
    X(velorbblue, 30, 30, GH_NO_RECORD, "orbit speed of the blue control points, degrees a frame") \
    X(velorbred, 40, 40, GH_NO_RECORD, "orbit speed of the red control points, degrees a frame")   \
    X(distanciaparaempurrar, 0, 0, GH_NO_RECORD,                                                   \
      "sideways distance from the cursor to the caught ghost")                                     \
    X(meempurre, 0, 0, GH_NO_RECORD,                                                               \
      "push counter: frames in a row that distance was 150 or more")                               \
    X(sparkangulo, 0, 0, GH_NO_RECORD, "rotation of a spark: 0, 90, 180 or 270")                   \
    X(gtled, 0, 0, GH_NO_RECORD, "trap light columns lit red, 0..30")                              \
    X(gtled2, 0, 0, GH_NO_RECORD, "trap light columns turned yellow, 0..30")                       \
    X(gtled2ativ, 0, 0, GH_NO_RECORD, "1 once the closing stripes rest: starts the yellow sweep")  \
    X(stoptimer, 0, 0, GH_NO_RECORD, "1 stops the hunt timer")                                     \
    X(yourtime, 0, 0, GH_NO_RECORD, "frames the hunt timer has counted this hunt")                 \
    X(ytmil, 0, 0, GH_NO_RECORD, "hundredths the hunt timer shows")                                \
    X(ytsec, 0, 0, GH_NO_RECORD, "seconds the hunt timer shows")                                   \
    X(ytmin, 0, 0, GH_NO_RECORD, "minutes the hunt timer shows")                                   \
    X(besttime, 16200, kKeep, GH_RECORD("besttimeini", 16200, kBestFrames),                        \
      "best hunt time, frames (a record)")                                                         \
    X(btmil, 0, kKeep, GH_RECORD("rbtmil", 99, kBestFigure),                                       \
      "hundredths of the best time as its clock showed them (a record)")                           \
    X(btsec, 0, kKeep, GH_RECORD("rbtsec", 59, kBestFigure),                                       \
      "seconds of the best time (a record)")                                                       \
    X(btmin, 0, kKeep, GH_RECORD("rbtmin", 9, kBestFigure), "minutes of the best time (a record)") \
    X(totalghosts, 0, kKeep, GH_RECORD("totalghosts", 0, kCount),                                  \
      "ghosts captured in all hunts so far (a record)")

// What a record is, for the records reader and the title's reset: the best time in frames
// (alone decides which time is better), a figure the clock showed for it, or a count.
enum class RecordRule { kBestFrames, kBestFigure, kCount };
inline constexpr RecordRule kBestFrames = RecordRule::kBestFrames;
inline constexpr RecordRule kBestFigure = RecordRule::kBestFigure;
inline constexpr RecordRule kCount = RecordRule::kCount;

// GH_IF_RECORD(THEN, name, record) is THEN(name, key, fallback, rule) on a record row and
// nothing on any other.
#define GH_RECORD(key, fallback, rule) GH_IS_RECORD, key, fallback, rule
#define GH_NO_RECORD GH_NOT_RECORD, "", 0, kCount
#define GH_IF_RECORD(THEN, name, ...) GH_IF_RECORD_(THEN, name, __VA_ARGS__)
#define GH_IF_RECORD_(THEN, name, is, key, fallback, rule) is(THEN, name, key, fallback, rule)
#define GH_IS_RECORD(THEN, name, key, fallback, rule) THEN(name, key, fallback, rule)
#define GH_NOT_RECORD(THEN, name, key, fallback, rule)

// The records kept between runs, as the records file holds them; each starts at its default,
// which is what a first start shows. The defaults do not describe one time on purpose: 16200
// frames is 9:00 at 30 frames a second, while the shown figures read 9:59:99.
struct Records {
#define GH_RECORD_FIELD(name, key, fallback, rule) double name = fallback;
#define GH_RECORD_ROW(name, boot, run, record, gloss) GH_IF_RECORD(GH_RECORD_FIELD, name, record)
    GH_GLOBALS(GH_RECORD_ROW)
#undef GH_RECORD_ROW
#undef GH_RECORD_FIELD

    friend bool operator==(const Records&, const Records&) = default;
};

// One record's place in the file and in the tables.
struct RecordInfo {
    std::string_view key;
    double Records::*field;
    RecordRule rule;
};
inline constexpr std::array kRecordInfo = {
#define GH_RECORD_INFO(name, key, fallback, rule) RecordInfo{key, &Records::name, rule},
#define GH_RECORD_ROW(name, boot, run, record, gloss) GH_IF_RECORD(GH_RECORD_INFO, name, record)
    GH_GLOBALS(GH_RECORD_ROW)
#undef GH_RECORD_ROW
#undef GH_RECORD_INFO
};

struct Globals {
    // Before the boot every global holds its boot number (a drawn backdrop holds 0).
    static constexpr double initial(double v) { return v; }
    static constexpr double initial(DrawBackdrop) { return 0; }

#define GH_GLOBAL_FIELD(name, boot, run, record, gloss) double name = initial(boot);
    GH_GLOBALS(GH_GLOBAL_FIELD)
#undef GH_GLOBAL_FIELD

    // Boot values of every global (the records are then read over the record rows).
    void boot(engine::Rng& rng);
    // The run-start reset; records and settings are left alone.
    void runStart(engine::Rng& rng);

    // The record rows, as the records file holds them, and back.
    Records records() const;
    void setRecords(const Records& records);
    // The title's reset: the best time and its figures take their defaults; the count stays.
    void resetBestTime();

    // Every global by name, in table order, for dumps.
    template <class F>
    void each(F&& f) const {
#define GH_GLOBAL_EACH(name, boot, run, record, gloss) f(#name, name);
        GH_GLOBALS(GH_GLOBAL_EACH)
#undef GH_GLOBAL_EACH
    }
};

struct GlobalInfo {
    std::string_view name, gloss;
};
inline constexpr std::array kGlobalInfo = {
#define GH_GLOBAL_INFO(name, boot, run, record, gloss) GlobalInfo{#name, gloss},
    GH_GLOBALS(GH_GLOBAL_INFO)
#undef GH_GLOBAL_INFO
};

}  // namespace game
