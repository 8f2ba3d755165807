#include "game/records.h"

#include <array>
#include <cmath>

namespace game {
namespace {

struct RecordKey {
    std::string_view key;
    double Records::*field;
    // The range a save can write: whole numbers from `least` to `most`.
    double least, most;
    bool bestTime;  // one of the four figures of the best time, which stand or fall together
};

// Past 2^53 a double no longer holds every whole number: a count there could not rise by one.
constexpr double kLargestWhole = 9007199254740991.0;

// The order in which a save writes the keys; players' files are laid out this way.
constexpr std::array<RecordKey, 5> kRecordKeys{{
    // A hunt takes at least one frame; the clock shows hundredths, seconds and minutes below
    // 100, 60 and 60 (it has no hours).
    {"besttimeini", &Records::besttime, 1, kLargestWhole, true},
    {"rbtmil", &Records::btmil, 0, 99, true},
    {"rbtsec", &Records::btsec, 0, 59, true},
    {"rbtmin", &Records::btmin, 0, 59, true},
    {"totalghosts", &Records::totalghosts, 0, kLargestWhole, false},
}};

bool writable(const RecordKey& k, double value) {
    return value >= k.least && value <= k.most && value == std::floor(value);
}

}  // namespace

Records loadRecords(platform::IniStore& store) {
    const Records defaults;
    Records records;
    store.open();
    bool bestTimeWritable = true;
    for (const RecordKey& k : kRecordKeys) {
        const double value = store.readReal(kRecordsSection, k.key, defaults.*k.field);
        // A figure no save can write (a hand-edited file): a best time of 0 could never be
        // beaten, a count of -5 would show as such. It reads as if the record were absent.
        const bool ok = writable(k, value);
        records.*k.field = ok ? value : defaults.*k.field;
        if (k.bestTime && !ok) bestTimeWritable = false;
    }
    store.close();
    if (!bestTimeWritable) {
        records.besttime = defaults.besttime;
        records.btmil = defaults.btmil;
        records.btsec = defaults.btsec;
        records.btmin = defaults.btmin;
    }
    return records;
}

void saveRecords(platform::IniStore& store, const Records& records) {
    store.open();
    for (const RecordKey& k : kRecordKeys) {
        store.writeReal(kRecordsSection, k.key, records.*k.field);
    }
    store.close();
}

}  // namespace game
