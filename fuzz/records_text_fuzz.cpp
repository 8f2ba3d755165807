// The records text reader: any bytes as the records file's contents. The records must come
// out as figures play can use (a best time above 0, figures from 0 to 2^53 - 1), loading must
// store nothing, and what the reader made of the text must write out and read back as the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "game/records.h"
#include "platform/ini_store.h"

namespace {

constexpr double kLargestWhole = 9007199254740991.0;

bool figure(double v) { return std::isfinite(v) && v >= 0 && v <= kLargestWhole; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::MemoryIniStore store;
    store.setText(text);
    const game::Records r = game::loadRecords(store);
    FUZZ_CHECK(store.text() == text);
    FUZZ_CHECK(store.saveCount() == 0);
    FUZZ_CHECK(std::isfinite(r.besttime) && r.besttime > 0);
    FUZZ_CHECK(figure(r.btmil));
    FUZZ_CHECK(figure(r.btsec));
    FUZZ_CHECK(figure(r.btmin));
    FUZZ_CHECK(figure(r.totalghosts));

    // Saved and loaded again, the records are what they were.
    game::saveRecords(store, r);
    FUZZ_CHECK(game::loadRecords(store) == r);

    // Parsing is a fixed point after one round: what was read writes as text that reads back
    // as the same document.
    const std::string once = platform::formatIni(platform::parseIni(text));
    FUZZ_CHECK(platform::formatIni(platform::parseIni(once)) == once);
    return 0;
}
