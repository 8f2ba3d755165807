// Reading and writing INI text. The reader is strict about what it accepts: a line it cannot
// read exactly is skipped rather than guessed at, so a damaged records file reads as defaults
// and never as wrong numbers.

#include <cmath>

#include "engine/number_text.h"
#include "platform/ini_store.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Keys that follow a section header we could not read belong to no section we know of, so
// they are dropped (nullopt) instead of being filed under the section before it.
using CurrentSection = std::optional<std::string>;

void readLine(std::string_view line, IniDocument& document, CurrentSection& section) {
    const std::string_view text = trim(line);
    const bool junk = line.size() > kMaxIniLineBytes || line.find('\0') != std::string_view::npos;
    if (junk) {
        if (!text.empty() && text.front() == '[') section.reset();
        return;
    }
    if (text.empty() || text.front() == ';' || text.front() == '#') return;
    if (text.front() == '[') {
        const std::string_view name =
            text.size() >= 2 && text.back() == ']' ? trim(text.substr(1, text.size() - 2)) : "";
        if (name.empty()) {
            section.reset();
        } else {
            section = std::string(name);
        }
        return;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || !section) return;
    const std::string_view key = trim(text.substr(0, equals));
    if (key.empty()) return;
    document.set(*section, key, trim(text.substr(equals + 1)));
}

// Whether a name written as a line reads back as the same name.
bool storable(std::string_view name, bool isKey) {
    if (name.empty() || name != trim(name)) return false;
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    if (!isKey) return name.size() + 2 <= kMaxIniLineBytes;
    return name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

}  // namespace

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    auto found = index_.find(section);
    if (found == index_.end()) {
        found = index_.emplace(std::string(section), Index{sections_.size(), {}}).first;
        sections_.push_back(IniSection{std::string(section), {}});
    }
    Index& index = found->second;
    std::vector<IniEntry>& entries = sections_[index.section].entries;
    if (auto at = index.keys.find(key); at != index.keys.end()) {
        entries[at->second].value = std::string(value);
        return;
    }
    index.keys.emplace(std::string(key), entries.size());
    entries.push_back(IniEntry{std::string(key), std::string(value)});
}

std::optional<std::string_view> IniDocument::find(std::string_view section,
                                                  std::string_view key) const {
    const auto s = index_.find(section);
    if (s == index_.end()) return std::nullopt;
    const auto k = s->second.keys.find(key);
    if (k == s->second.keys.end()) return std::nullopt;
    return sections_[s->second.section].entries[k->second].value;
}

IniDocument parseIni(std::string_view text) {
    // Past the size limit the last line is cut somewhere unknown: drop it with the rest.
    const bool cut = text.size() > kMaxIniBytes;
    if (cut) text = text.substr(0, kMaxIniBytes);
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    IniDocument document;
    CurrentSection section = std::string();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool complete = end != std::string_view::npos;
        if (!complete && cut) break;
        if (!complete) end = text.size();
        // The whole line up to its line end is one line, however long: a too-long line is
        // dropped whole, and its tail is never read as a line of its own.
        std::string_view line = text.substr(pos, end - pos);
        if (line.ends_with('\r')) line.remove_suffix(1);
        readLine(line, document, section);
        pos = complete ? end + 1 : text.size();
    }
    return document;
}

std::string formatIni(const IniDocument& document) {
    std::string out;
    // Returns the section's lines, those of its keys that read back as given.
    auto entryLines = [&out](const IniSection& section, bool underHeader) {
        std::string lines;
        for (const IniEntry& entry : section.entries) {
            const bool valueFits =
                entry.value == trim(entry.value) &&
                entry.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
            if (!storable(entry.key, true) || !valueFits) continue;
            if (entry.key.size() + 1 + entry.value.size() > kMaxIniLineBytes) continue;
            // The reader takes a mark at the very start of the text for the file's own.
            const bool first = !underHeader && out.empty() && lines.empty();
            if (first && entry.key.starts_with(kByteOrderMark)) continue;
            lines.append(entry.key).append("=").append(entry.value).append("\n");
        }
        return lines;
    };
    for (const IniSection& section : document.sections()) {
        if (section.name.empty()) out += entryLines(section, false);
    }
    for (const IniSection& section : document.sections()) {
        if (section.name.empty() || !storable(section.name, false)) continue;
        // A header with none of its keys under it would read back as no section at all.
        const std::string header = "[" + section.name + "]\n";
        const std::string lines = entryLines(section, true);
        if (!lines.empty()) out.append(header).append(lines);
    }
    return out;
}

std::optional<double> parsePlainNumber(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    // A sign of either kind; the number reader takes only the minus, so a plus is dropped.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    else if (!text.empty() && text.front() == '-')
        ++i;
    // Digits with a point anywhere among them or after them: "4", "4.", "4.5", ".5".
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    // from_chars reads the same way whatever the C locale says the decimal point is.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::parseNumber(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatReal(double value) {
    char buffer[64];
    const auto result = engine::formatNumber(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace platform
