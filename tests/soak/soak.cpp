// ghosthunt-soak: long runs of the game in the simulator, for scripts/soak.
//
//   ghosthunt-soak monkey SEED FRAMES   random play through every protocol command, every key
//                                       and absurd tilt and pointer values, with the game's
//                                       invariants checked after every frame
//   ghosthunt-soak hunts COUNT SEED     COUNT consecutive hunts by a bot that plays through
//                                       tilt and touch only, then checks the records
//
// Each prints one line of figures ("key=value ...") and exits 1 at the first broken
// invariant, saying which and on which frame.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/simulator.h"
#include "game/blaster/nbghost.h"
#include "game/flow/results.h"
#include "game/keys.h"
#include "game/records.h"
#include "platform/ini_store.h"
#include "support/game_invariants.h"
#include "support/scratch_dir.h"
#include "support/utf8.h"

namespace {

namespace keys = game::keys;

// The last lines sent to the simulator, shown with a failure to help make a test of it.
std::vector<std::string> gRecent;
std::size_t gRecentNext = 0;
constexpr std::size_t kRecentLines = 60;

void remember(const std::string& line) {
    if (gRecent.size() < kRecentLines) {
        gRecent.push_back(line);
    } else {
        gRecent[gRecentNext] = line;
        gRecentNext = (gRecentNext + 1) % kRecentLines;
    }
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "ghosthunt-soak: %s\nthe last lines sent, oldest first:\n", what.c_str());
    for (std::size_t i = 0; i < gRecent.size(); ++i)
        std::fprintf(stderr, "  %s\n", gRecent[(gRecentNext + i) % gRecent.size()].c_str());
    std::exit(1);
}

std::string num(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// --- the monkey ------------------------------------------------------------------------------

// Figures that are out of the ordinary but finite: the protocol refuses the rest.
constexpr double kAbsurd[] = {
    1e300, -1e300,   1e-300,   -1e-300, 1e9,    -1e9,     2.5,
    -7,    1000.004, -999.995, 0.005,   -0.005, 4.9e-324, 1.7976931348623157e308};

class Monkey {
  public:
    explicit Monkey(std::uint64_t seed) : rng_(seed) {}

    // The protocol lines for the next frame, `frames 1` last.
    void next(std::vector<std::string>& lines) {
        lines.clear();
        if (chance(0.3)) {
            tiltX_ = std::clamp(tiltX_ + normal(0.08), -1.2, 1.2);
            tiltZ_ = std::clamp(tiltZ_ + normal(0.08), -1.2, 1.2);
            lines.push_back("tilt " + num(tiltX_) + " " + num(tiltZ_));
        }
        if (chance(0.002)) lines.push_back("tilt " + absurd() + " " + absurd());
        if (chance(0.01)) pointer_ = !pointer_;
        if (pointer_ && chance(0.3)) {
            lines.push_back("pointer " + num(uniform(-40, 520)) + " " + num(uniform(-40, 840)));
        } else if (chance(0.01)) {
            lines.push_back("pointer off");
        }
        if (chance(0.002)) lines.push_back("pointer " + absurd() + " " + absurd());
        if (!down_ && chance(0.08)) {
            down_ = true;
            holdFor_ = static_cast<int>(uniform(0, 90));
            // Half the taps go to where the buttons are, so hunts start and phases move on.
            static constexpr double kSpots[][2] = {{240, 540}, {100, 730}, {240, 730},
                                                   {380, 730}, {240, 592}, {240, 400}};
            const auto& s = kSpots[static_cast<std::size_t>(uniform(0, 5.99))];
            const bool wild = chance(0.01);
            const std::string x = wild ? absurd() : num(chance(0.5) ? s[0] : uniform(-20, 500));
            const std::string y = wild ? absurd() : num(chance(0.5) ? s[1] : uniform(-20, 820));
            lines.push_back("press " + x + " " + y);
        } else if (down_ && holdFor_-- <= 0) {
            down_ = false;
            lines.push_back("release");
        }
        if (down_ && chance(0.2))
            lines.push_back("move " + num(uniform(-20, 500)) + " " + num(uniform(-20, 820)));
        for (std::size_t k = 0; k < game::kKeyCount; ++k) {
            // The back key and R end or restart hunts; keep them rare so phases get played.
            const double p =
                (k == std::size_t(keys::Back) || k == std::size_t(keys::Restart)) ? 0.0008 : 0.004;
            const std::string name(game::kKeyNames[k]);
            if (held_[k]) {
                // Q is held long at times: long enough to fill the meter and locate the ghost.
                if (chance(k == std::size_t(keys::MeterUp) ? 0.005 : 0.1)) {
                    held_[k] = false;
                    lines.push_back("keyup " + name);
                }
            } else if (chance(p)) {
                if (chance(0.5)) {
                    held_[k] = true;
                    lines.push_back("keydown " + name);
                } else {
                    lines.push_back("key " + name);
                }
            }
        }
        if (chance(0.002)) lines.push_back(garbage());
        if (chance(0.003)) lines.push_back(chance(0.5) ? "dump state" : "dump draw");
        if (chance(0.01)) lines.push_back("dump events");
        lines.push_back("frames 1");
    }

    bool quits() { return chance(0.00002); }
    void forgetTouch() {
        down_ = false;
        held_ = {};
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
    double uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(rng_); }
    double normal(double sd) { return std::normal_distribution<>(0, sd)(rng_); }
    std::string absurd() {
        return num(kAbsurd[static_cast<std::size_t>(uniform(0, std::size(kAbsurd) - 0.01))]);
    }
    std::string garbage() {
        static constexpr std::string_view kWords[] = {
            "tilt", "pointer", "press", "move", "release", "key", "frames",
            "dump", "nan",     "1e999", "-0",   "0x10",    "\t",  "#",
            "+1",   "state",   "draw",  "off",  "keyup",   "9"};
        std::string line;
        const int n = static_cast<int>(uniform(0, 5));
        for (int i = 0; i < n; ++i)
            line += std::string(kWords[static_cast<std::size_t>(uniform(0, 19.99))]) + " ";
        return line;
    }

    std::mt19937_64 rng_;
    double tiltX_ = 0, tiltZ_ = 0;
    bool pointer_ = false, down_ = false;
    int holdFor_ = 0;
    std::array<bool, game::kKeyCount> held_{};
};

struct Worst {
    std::size_t entities = 0;
    std::int64_t entitiesFrame = 0;
    double medidorpke = 0, heat = 0, gtled = 0, gtled2 = 0, energyMax = 0, energyMin = 1e9;
    std::int64_t huntFrames = 0, launches = 1, errors = 0, results = 0;
};

int monkey(std::uint64_t seed, std::int64_t frames) {
    static constexpr const char* kPhases[] = {"marcadorghost", "nblaster", "grab",
                                              "ghosttrap2",    "gtrap",    "pressanykey"};
    bool reached[std::size(kPhases)] = {};
    Worst w;
    Monkey player(seed);
    auto sim = std::make_unique<sim::Simulator>(sim::Simulator::Options{seed, std::nullopt});
    std::vector<std::string> lines;
    std::string out;
    std::int64_t lineNo = 0;
    bool resultsShown = false;
    for (std::int64_t f = 0; f < frames; ++f) {
        // The back key on the title ends the game, and now and then the driver quits: the
        // player starts it again.
        if (sim->game().ended() || player.quits()) {
            if (!sim->game().ended()) {
                out.clear();
                sim->command("quit", ++lineNo, out);
            }
            sim = std::make_unique<sim::Simulator>(sim::Simulator::Options{
                seed + 1000003ull * static_cast<std::uint64_t>(w.launches++), std::nullopt});
            player.forgetTouch();
            lineNo = 0;
        }
        player.next(lines);
        for (const std::string& line : lines) {
            remember(line);
            out.clear();
            sim->command(line, ++lineNo, out);
            if (!testing_support::validUtf8(out))
                fail("an answer that is not text on frame " + std::to_string(f));
            w.errors += out.starts_with("{\"error\":");
        }
        game::Game& g = sim->game();
        const std::string at =
            " on frame " + std::to_string(f) + " of seed " + std::to_string(seed);
        // The globals come with a failure, to help make a test of it.
        if (const auto broken = testing_support::brokenInvariant(g))
            fail(*broken + at + "; globals " + sim->dumpState().substr(0, 2000));
        const std::string room(g.room());
        const game::Globals& v = g.v;
        const auto live = g.liveEntities();
        if (const auto* ghost = g.first<game::nbghost>()) {
            w.energyMax = std::max(w.energyMax, ghost->energia);
            w.energyMin = std::min(w.energyMin, ghost->energia);
        }
        if (live.size() > w.entities) {
            w.entities = live.size();
            w.entitiesFrame = f;
        }
        w.medidorpke = std::max(w.medidorpke, v.medidorpke);
        w.heat = std::max(w.heat, v.nblasteresquenta);
        w.gtled = std::max(w.gtled, v.gtled);
        w.gtled2 = std::max(w.gtled2, v.gtled2);
        w.huntFrames += room == "room_pke";
        const bool results = g.exists("resultadosfinais");
        w.results += results && !resultsShown;
        resultsShown = results;
        for (std::size_t k = 0; k < std::size(kPhases); ++k) reached[k] |= g.exists(kPhases[k]);
    }
    int phases = 0;
    for (bool r : reached) phases += r;
    std::printf(
        "monkey seed=%llu frames=%lld hunt_frames=%lld launches=%lld results=%lld "
        "phases_reached=%d/%zu max_entities=%zu (frame %lld) max_medidorpke=%s max_heat=%s "
        "max_gtled=%s max_gtled2=%s energy=%s..%s error_answers=%lld\n",
        static_cast<unsigned long long>(seed), static_cast<long long>(frames),
        static_cast<long long>(w.huntFrames), static_cast<long long>(w.launches),
        static_cast<long long>(w.results), phases, std::size(kPhases), w.entities,
        static_cast<long long>(w.entitiesFrame), num(w.medidorpke).c_str(), num(w.heat).c_str(),
        num(w.gtled).c_str(), num(w.gtled2).c_str(),
        num(w.energyMin > w.energyMax ? 0 : w.energyMin).c_str(), num(w.energyMax).c_str(),
        static_cast<long long>(w.errors));
    return 0;
}

// --- the hunting bot ---------------------------------------------------------------------------

// The tilt that puts the steering target nearest (x, y), with the z tilt kept in the band where
// the target is not mirrored: columns 8 apart from x 44 to 436, rows 8 apart from y 129 to 521.
struct Tilt {
    double x, z;
};
Tilt tiltToward(double x, double y) {
    // x: tx from 1 to 25 gives 244 - 8 tx, tx from -1 to -24 gives 240 - 8 tx, tx 0 gives 240.
    long tx = 0;
    if (x < 238)
        tx = std::clamp(std::lround((244 - x) / 8), 1L, 25L);
    else if (x > 242)
        tx = std::clamp(std::lround((240 - x) / 8), -24L, -1L);
    // y: tz from 40 to 89 gives 125 + 4 (179 - 2 tz).
    const long tz = std::clamp(std::lround((179 - (y - 125) / 4) / 2), 40L, 89L);
    return {static_cast<double>(tx) / 100, static_cast<double>(tz) / 100};
}

class Bot {
  public:
    Bot(std::uint64_t seed, const std::string& records)
        : sim_(sim::Simulator::Options{seed, records}) {}

    void send(const std::string& line) {
        remember(line);
        out_.clear();
        sim_.command(line, ++lineNo_, out_);
        if (out_.starts_with("{\"error\":"))
            fail("the simulator refused \"" + line + "\": " + out_);
    }
    void frames(int n) { send("frames " + std::to_string(n)); }
    void aim(double x, double y) {
        const Tilt t = tiltToward(x, y);
        send("tilt " + num(t.x) + " " + num(t.z));
    }
    void press(double x, double y) { send("press " + num(x) + " " + num(y)); }
    game::Game& g() { return sim_.game(); }
    const engine::Entity* first(std::string_view kind) { return g().first(kind); }

    // One hunt from the title to the title again; returns the hunt's frames.
    double hunt(int number) {
        auto wait = [&](auto done, int limit, const char* what) {
            for (int i = 0; !done(); ++i) {
                if (i == limit) fail(std::string("hunt ") + std::to_string(number) + ": " + what);
                frames(1);
            }
        };
        wait([&] { return g().room() == "room_logotipo" && g().exists("btplay"); }, 300,
             "no title");
        // Play, pressed as a player would: down for a frame, then up.
        for (int attempt = 0; !g().exists("pkecursor"); ++attempt) {
            if (attempt == 5) fail("hunt " + std::to_string(number) + ": Play starts no hunt");
            frames(2);
            press(240, 540);
            frames(1);
            send("release");
            frames(2);
        }
        // The search: keep the cursor on the ghost of the meter's mode until it is located.
        wait(
            [&] {
                const engine::Entity* ghost = first(g().v.pkemodo == 1 ? "ghost" : "ghost2");
                if (ghost) aim(ghost->x, ghost->y);
                return g().exists("recycle");
            },
            20000, "the ghost was never located");
        press(240, 700);
        frames(1);
        send("release");
        wait([&] { return g().exists("nbghost") && !g().exists("ghost_intro"); }, 300,
             "no wrangled ghost");
        // The blaster: catch the ghost and hold it while it tires, then tow it into the beam.
        bool holding = false;
        wait(
            [&] {
                if (g().exists("ghostdead")) return true;
                const auto* ghost = dynamic_cast<const game::nbghost*>(first("nbghost"));
                if (!ghost) fail("hunt " + std::to_string(number) + ": the ghost is gone");
                if (ghost->energia == 0 && g().exists("grab"))
                    aim(240, 300);
                else
                    aim(ghost->x, ghost->y);
                const bool cooling = g().exists("resfria");
                if (holding && g().v.atirando == 0 && !cooling) {
                    send("release");
                    holding = false;
                } else if (!holding) {
                    press(240, 400);
                    holding = true;
                }
                return false;
            },
            30000, "the ghost was never captured");
        if (holding) send("release");
        frames(1);
        wait([&] { return g().exists("resultadosfinais"); }, 400, "no results");
        const double time = g().v.yourtime;
        wait(
            [&] {
                const auto* prompt = dynamic_cast<const game::SlidingText*>(first("pressanykey"));
                return prompt && prompt->atRest();
            },
            400, "no prompt");
        press(240, 700);
        frames(1);
        send("release");
        frames(1);
        return time;
    }

  private:
    sim::Simulator sim_;
    std::string out_;
    std::int64_t lineNo_ = 0;
};

int hunts(int count, std::uint64_t seed) {
    const testing_support::ScratchDir folder;
    const std::string records = folder.file("recordes.ini");
    double fastest = 1e300, slowest = 0, total = 0;
    int fastestHunt = 0;
    game::Records fastestFigures;
    std::int64_t frames = 0;
    {
        Bot bot(seed, records);
        for (int i = 1; i <= count; ++i) {
            const std::int64_t before = bot.g().frameNumber();
            const double time = bot.hunt(i);
            frames += bot.g().frameNumber() - before;
            if (bot.g().v.totalghosts != i)
                fail("after hunt " + std::to_string(i) + " the count is " +
                     num(bot.g().v.totalghosts));
            if (time < fastest) {
                fastest = time;
                fastestHunt = i;
                fastestFigures = {time, bot.g().v.ytmil, bot.g().v.ytsec, bot.g().v.ytmin, 0};
            }
            slowest = std::max(slowest, time);
            total += time;
            if (bot.g().v.besttime != fastest)
                fail("after hunt " + std::to_string(i) + " the best time is " +
                     num(bot.g().v.besttime) + ", the fastest hunt took " + num(fastest));
        }
    }
    // What is on disk is what the game showed: read it afresh, as the next start would.
    platform::FileIniStore store(records);
    const game::Records saved = game::loadRecords(store);
    if (saved.totalghosts != count) fail("the saved count is " + num(saved.totalghosts));
    if (saved.besttime != fastest || saved.btmil != fastestFigures.btmil ||
        saved.btsec != fastestFigures.btsec || saved.btmin != fastestFigures.btmin)
        fail("the saved best time is " + num(saved.besttime) + " frames, the fastest hunt took " +
             num(fastest));
    std::printf(
        "hunts seed=%llu count=%d saved_count=%s best=%s frames (%s:%s:%s, hunt %d) "
        "fastest=%s slowest=%s mean=%s frames_played=%lld\n",
        static_cast<unsigned long long>(seed), count, num(saved.totalghosts).c_str(),
        num(saved.besttime).c_str(), num(saved.btmin).c_str(), num(saved.btsec).c_str(),
        num(saved.btmil).c_str(), fastestHunt, num(fastest).c_str(), num(slowest).c_str(),
        num(total / count).c_str(), static_cast<long long>(frames));
    return 0;
}

std::optional<std::int64_t> whole(const char* text) {
    std::int64_t v = 0;
    const std::string_view s = text;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 1) return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const auto a = argc > 2 ? whole(argv[2]) : std::nullopt;
    const auto b = argc > 3 ? whole(argv[3]) : std::nullopt;
    if (argc == 4 && mode == "monkey" && a && b) return monkey(static_cast<std::uint64_t>(*a), *b);
    if (argc == 4 && mode == "hunts" && a && b)
        return hunts(static_cast<int>(*a), static_cast<std::uint64_t>(*b));
    std::fprintf(stderr, "usage: ghosthunt-soak monkey SEED FRAMES | hunts COUNT SEED\n");
    return 2;
}
