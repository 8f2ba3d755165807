#pragma once
// A replay script's header (its seed, the records it starts from), read by the script format's
// own reader, so a benchmark plays a replay exactly as ghosthunt-sim does.
#include <fstream>
#include <optional>
#include <string>

#include "app/shared/script_format.h"

namespace bench {

// The header of the script at PATH: empty when the script has none, nothing when it cannot be
// read or its header is not one this build reads.
inline std::optional<frontend::script::Header> scriptHeader(const std::string& path) {
    using frontend::script::HeaderReader;
    std::ifstream in(path);
    if (!in) return std::nullopt;
    HeaderReader reader;
    std::string line;
    while (!reader.done() && std::getline(in, line))
        if (reader.line(line) == HeaderReader::Step::Error) return std::nullopt;
    if (!reader.present()) return frontend::script::Header{};
    return reader.header();
}

}  // namespace bench
