#pragma once
// A replay script as the benchmarks play it, read by the script format's own reader: its header
// (the seed, the records it starts from) and its commands, so a benchmark plays a replay
// exactly as ghosthunt-sim does.
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

struct ReplayScript {
    frontend::script::Header header;
    std::vector<std::string> lines;  // its commands but the dumps: the frames alone are measured
    int frames = 0;                  // the frames its `frames` lines run
};

// The script at PATH without its comments and dumps; nothing when it cannot be read.
inline std::optional<ReplayScript> readReplay(const std::string& path) {
    namespace script = frontend::script;
    const auto header = scriptHeader(path);
    if (!header) return std::nullopt;
    ReplayScript replay{*header, {}, 0};
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const script::ParsedLine parsed = script::parseLine(line);
        if (!parsed.command || std::holds_alternative<script::Dump>(*parsed.command)) continue;
        if (auto* run = std::get_if<script::Frames>(&*parsed.command)) replay.frames += run->n;
        replay.lines.push_back(line);
    }
    return replay;
}

}  // namespace bench
