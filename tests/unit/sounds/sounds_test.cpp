// The generated sound set: lengths the game's timing relies on, clean levels, click-free edges
// and seamless loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "gensound/synth.h"
#include "gensound/wav.h"

namespace {

using Pcm = std::vector<std::int16_t>;
constexpr double kFullScale = 32767.0;

struct Expected {
    std::string name;
    double seconds;
    bool loops;
};

// What the game's logic assumes about each sound: the asset manifest's length in frames (the
// game's clock, 30 a second) and whether it loops. The synthesiser keeps its own seconds; the
// tests below hold the two together.
std::vector<Expected> expectedSounds() {
    std::vector<Expected> out;
    for (const auto& sound : engine::Assets::builtIn().sounds())
        out.push_back({sound.name, sound.lengthFrames / 30.0, sound.loop});
    return out;
}
const std::vector<Expected> kExpected = expectedSounds();
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

double rmsOf(const Pcm& pcm) {
    double sum = 0.0;
    for (std::int16_t s : pcm) sum += (s / kFullScale) * (s / kFullScale);
    return std::sqrt(sum / static_cast<double>(pcm.size()));
}

double peakOf(const Pcm& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / kFullScale;
}

// How sharply a looping sound bends at sample i, wrapping around the ends: the distance from
// the sample to the straight line through its two neighbours. A click is a sudden bend.
int bendAt(const Pcm& pcm, std::size_t i) {
    const std::size_t n = pcm.size();
    return std::abs(pcm[(i + n - 1) % n] - 2 * pcm[i] + pcm[(i + 1) % n]);
}

// The loop point's sharper bend, relative to the 99th percentile of bends inside the body:
// at most 1 means the wrap is as smooth as the sound itself.
double seamRoughness(const Pcm& pcm) {
    std::vector<int> body;
    for (std::size_t i = 1; i + 1 < pcm.size(); ++i) body.push_back(bendAt(pcm, i));
    const auto p99 = body.begin() + static_cast<std::ptrdiff_t>(body.size() * 99 / 100);
    std::nth_element(body.begin(), p99, body.end());
    const int seam = std::max(bendAt(pcm, 0), bendAt(pcm, pcm.size() - 1));
    return seam / std::max(1.0, static_cast<double>(*p99));
}

class SoundTest : public testing::TestWithParam<Expected> {};

TEST_P(SoundTest, LengthMatchesWhatTheGameTimesAgainst) {
    const Pcm pcm = gensound::synthesize(GetParam().name);
    const double seconds = static_cast<double>(pcm.size()) / gensound::kSampleRate;
    // Within half a game frame: the manifest rounds the synthesiser's seconds to whole frames.
    EXPECT_NEAR(seconds, GetParam().seconds, 0.5 / 30);
}

TEST_P(SoundTest, AudibleButWellBelowClipping) {
    const Pcm pcm = gensound::synthesize(GetParam().name);
    ASSERT_FALSE(pcm.empty());
    EXPECT_LT(peakOf(pcm), 0.9);
    EXPECT_GT(rmsOf(pcm), 0.03);
}

TEST_P(SoundTest, EdgesDoNotClick) {
    const Pcm pcm = gensound::synthesize(GetParam().name);
    ASSERT_GT(pcm.size(), 2u);
    if (GetParam().loops) {
        EXPECT_LE(seamRoughness(pcm), 1.0) << "the loop point clicks";
    } else {
        EXPECT_LE(std::abs(pcm.front()), 0.01 * kFullScale);
        EXPECT_LE(std::abs(pcm.back()), 0.01 * kFullScale);
    }
}

TEST_P(SoundTest, SameBytesEveryBuild) {
    EXPECT_EQ(gensound::synthesize(GetParam().name), gensound::synthesize(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundTest, testing::ValuesIn(kExpected),
                         [](const testing::TestParamInfo<Expected>& info) {
                             return info.param.name;
                         });

TEST(SoundSet, EveryGeneratedSoundIsOneTheGameExpects) {
    ASSERT_EQ(gensound::kSounds.size(), kExpected.size());
    for (const Expected& expected : kExpected) {
        const gensound::SoundInfo* sound = gensound::findSound(expected.name);
        ASSERT_NE(sound, nullptr) << expected.name;
        EXPECT_EQ(sound->loops, expected.loops) << expected.name;
    }
    EXPECT_TRUE(gensound::synthesize("snd_unknown").empty());
}

TEST(SoundSet, NoSoundJumpsOutInLoudness) {
    double quietest = 1.0, loudest = 0.0;
    for (const Expected& expected : kExpected) {
        const double rms = rmsOf(gensound::synthesize(expected.name));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_LT(20.0 * std::log10(loudest / quietest), 6.0);
}

TEST(SoundSet, SeamCheckCatchesABadlyCutLoop) {
    // A tone a quarter cycle short of closing: the kind of cut the loop check must reject.
    Pcm badCut(2 * gensound::kSampleRate), goodCut(badCut.size());
    for (std::size_t i = 0; i < badCut.size(); ++i) {
        const double t = static_cast<double>(i) / gensound::kSampleRate;
        badCut[i] = static_cast<std::int16_t>(
            std::lround(8000.0 * std::sin(2 * std::numbers::pi * 110.125 * t)));
        goodCut[i] = static_cast<std::int16_t>(
            std::lround(8000.0 * std::sin(2 * std::numbers::pi * 110.0 * t)));
    }
    EXPECT_GT(seamRoughness(badCut), 1.0);
    EXPECT_LE(seamRoughness(goodCut), 1.0);
}

TEST(WavEncoding, WritesCanonicalMonoPcmHeader) {
    const std::vector<std::uint8_t> bytes = gensound::encodeWav({1, -2, 0x1234}, 44100);
    ASSERT_EQ(bytes.size(), 44u + 6u);
    const auto u16 = [&](std::size_t at) -> std::uint32_t {
        return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
    };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 6u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);  // integer PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16u);  // bits per sample
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(u16(46), 0xfffeu);  // -2, little-endian two's complement
    EXPECT_EQ(u16(48), 0x1234u);
}

}  // namespace
