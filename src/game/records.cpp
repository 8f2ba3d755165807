#include "game/records.h"

#include <cmath>

namespace game {
namespace {

// Past 2^53 a double no longer holds every whole number: a count there could not rise by one,
// and a figure there could not be shown as the whole number it is.
constexpr double kLargestWhole = 9007199254740991.0;

// A stored figure is taken as it is unless it would break play: a best time of 0 or less
// could never be beaten, a negative figure has no meaning on the title, and past
// kLargestWhole a figure can neither be shown whole nor counted on.
bool usable(const RecordInfo& k, double value) {
    if (!std::isfinite(value)) return false;
    if (k.rule == RecordRule::kBestFrames) return value > 0;
    return value >= 0 && value <= kLargestWhole;
}

}  // namespace

Records loadRecords(platform::IniStore& store) {
    const Records defaults;
    Records records;
    store.open();
    for (const RecordInfo& k : kRecordInfo) {
        const double value = store.readReal(kRecordsSection, k.key, defaults.*k.field);
        // Each key stands alone: one figure that cannot be used leaves the others as stored.
        records.*k.field = usable(k, value) ? value : defaults.*k.field;
    }
    store.close();
    return records;
}

void saveRecords(platform::IniStore& store, const Records& records) {
    store.open();
    for (const RecordInfo& k : kRecordInfo) {
        store.writeReal(kRecordsSection, k.key, records.*k.field);
    }
    store.close();
}

}  // namespace game
