#include "game/globals.h"

#include "engine/rng.h"

namespace game {

namespace {
void set(double& global, double value, engine::Rng&) { global = value; }
void set(double& global, DrawBackdrop, engine::Rng& rng) { global = rng.irandom(0, 2); }
void set(double&, Keep, engine::Rng&) {}
}  // namespace

void Globals::boot(engine::Rng& rng) {
#define GH_GLOBAL_BOOT(name, boot, run, record, gloss) set(name, boot, rng);
    GH_GLOBALS(GH_GLOBAL_BOOT)
#undef GH_GLOBAL_BOOT
}

void Globals::runStart(engine::Rng& rng) {
#define GH_GLOBAL_RUN_START(name, boot, run, record, gloss) set(name, run, rng);
    GH_GLOBALS(GH_GLOBAL_RUN_START)
#undef GH_GLOBAL_RUN_START
}

Records Globals::records() const {
    Records r;
#define GH_GET_RECORD(name, key, fallback, rule) r.name = name;
#define GH_RECORD_ROW(name, boot, run, record, gloss) GH_IF_RECORD(GH_GET_RECORD, name, record)
    GH_GLOBALS(GH_RECORD_ROW)
#undef GH_RECORD_ROW
#undef GH_GET_RECORD
    return r;
}

void Globals::setRecords(const Records& r) {
#define GH_SET_RECORD(name, key, fallback, rule) name = r.name;
#define GH_RECORD_ROW(name, boot, run, record, gloss) GH_IF_RECORD(GH_SET_RECORD, name, record)
    GH_GLOBALS(GH_RECORD_ROW)
#undef GH_RECORD_ROW
#undef GH_SET_RECORD
}

void Globals::resetBestTime() {
    const Records defaults;
    Records r = records();
    for (const RecordInfo& k : kRecordInfo)
        if (k.rule != RecordRule::kCount) r.*k.field = defaults.*k.field;
    setRecords(r);
}

}  // namespace game
