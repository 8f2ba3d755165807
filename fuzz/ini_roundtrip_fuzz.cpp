// The INI writer's round trip: a document of arbitrary names and values is written and read
// back. Whatever is written reads back as it was given; whatever is left out is left out
// whole (no empty section headers); plain names and values are never left out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/ini_store.h"

namespace {

struct Entry {
    std::string section, key, value;
};

// The input as entries: fields separated by 0x1F, entries by 0x1E.
std::vector<Entry> entries(std::string_view text) {
    std::vector<Entry> out;
    while (!text.empty()) {
        std::size_t end = text.find('\x1E');
        std::string_view record = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string fields[3];
        for (int f = 0; f < 3; ++f) {
            const std::size_t cut = record.find('\x1F');
            fields[f] = std::string(record.substr(0, cut));
            record = cut == std::string_view::npos ? std::string_view() : record.substr(cut + 1);
        }
        out.push_back({fields[0], fields[1], fields[2]});
    }
    return out;
}

bool plain(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-'))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::vector<Entry> given =
        entries(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::IniDocument document;
    for (const Entry& e : given) document.set(e.section, e.key, e.value);

    const std::string text = platform::formatIni(document);
    const platform::IniDocument back = platform::parseIni(text);
    // Nothing read back that was not given, as given.
    for (const platform::IniSection& section : back.sections()) {
        FUZZ_CHECK(!section.entries.empty());
        for (const platform::IniEntry& entry : section.entries)
            FUZZ_CHECK(document.find(section.name, entry.key) == entry.value);
    }
    // Every plain entry is there (a key given twice holds its later value).
    for (const Entry& e : given) {
        const auto value = document.find(e.section, e.key);
        if (plain(e.section) && plain(e.key) && value && plain(*value))
            FUZZ_CHECK(back.find(e.section, e.key) == value);
    }
    // The text is exactly what the document read back writes.
    FUZZ_CHECK(platform::formatIni(back) == text);
    return 0;
}
