// Minimal RIFF/WAVE writer for 16-bit mono PCM, byte order fixed regardless of the host.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gensound {

inline std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples,
                                           std::uint32_t sampleRate) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + 2 * samples.size());
    const auto tag = [&](std::string_view fourcc) {
        out.insert(out.end(), fourcc.begin(), fourcc.end());
    };
    const auto u32 = [&](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);  // fmt chunk size
    u16(1);   // integer PCM
    u16(1);   // mono
    u32(sampleRate);
    u32(sampleRate * 2);  // bytes per second
    u16(2);               // bytes per frame
    u16(16);              // bits per sample
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace gensound
