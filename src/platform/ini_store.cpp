// The open..close session the stores share, and the headless store.

#include "platform/ini_store.h"

namespace platform {

void IniSession::begin(std::string_view storedText) {
    loaded_ = parseIni(storedText);
    written_ = IniDocument();
}

double IniSession::readReal(std::string_view section, std::string_view key, double fallback) const {
    // A key written in this session reads as written, even before it is stored.
    std::optional<std::string_view> text = written_.find(section, key);
    if (!text) text = loaded_.find(section, key);
    if (!text) return fallback;
    return parsePlainNumber(*text).value_or(fallback);
}

void IniSession::writeReal(std::string_view section, std::string_view key, double value) {
    written_.set(section, key, formatReal(value));
}

std::optional<std::string> IniSession::finish() {
    if (written_.empty()) return std::nullopt;
    std::string text = formatIni(written_);
    written_ = IniDocument();
    return text;
}

void MemoryIniStore::open() { session_.begin(text_); }

double MemoryIniStore::readReal(std::string_view section, std::string_view key, double fallback) {
    return session_.readReal(section, key, fallback);
}

void MemoryIniStore::writeReal(std::string_view section, std::string_view key, double value) {
    session_.writeReal(section, key, value);
}

void MemoryIniStore::close() {
    if (std::optional<std::string> text = session_.finish()) {
        text_ = std::move(*text);
        ++saves_;
    }
}

}  // namespace platform
