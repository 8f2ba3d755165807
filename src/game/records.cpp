#include "game/records.h"

#include <array>

namespace game {
namespace {

struct RecordKey {
    std::string_view key;
    double Records::*field;
};

// The order in which a save writes the keys; players' files are laid out this way.
constexpr std::array<RecordKey, 5> kRecordKeys{{
    {"besttimeini", &Records::besttime},
    {"rbtmil", &Records::btmil},
    {"rbtsec", &Records::btsec},
    {"rbtmin", &Records::btmin},
    {"totalghosts", &Records::totalghosts},
}};

}  // namespace

Records loadRecords(platform::IniStore& store) {
    const Records defaults;
    Records records;
    store.open();
    for (const RecordKey& k : kRecordKeys) {
        records.*k.field = store.readReal(kRecordsSection, k.key, defaults.*k.field);
    }
    store.close();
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
