#include "game/globals.h"

#include "engine/rng.h"

namespace game {

namespace {
void set(double& global, double value, engine::Rng&) { global = value; }
void set(double& global, DrawBackdrop, engine::Rng& rng) { global = rng.irandom(0, 2); }
void set(double&, Keep, engine::Rng&) {}
}  // namespace

void Globals::boot(engine::Rng& rng) {
#define GH_GLOBAL_BOOT(name, boot, run, gloss) set(name, boot, rng);
    GH_GLOBALS(GH_GLOBAL_BOOT)
#undef GH_GLOBAL_BOOT
}

void Globals::runStart(engine::Rng& rng) {
#define GH_GLOBAL_RUN_START(name, boot, run, gloss) set(name, run, rng);
    GH_GLOBALS(GH_GLOBAL_RUN_START)
#undef GH_GLOBAL_RUN_START
}

}  // namespace game
