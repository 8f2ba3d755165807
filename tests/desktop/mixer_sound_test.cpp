#include "app/sdl/mixer_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr Sint16 kLevel = 10000;
// The stop's fade: 15 ms of sample frames.
constexpr int kFadeFrames = kRate * 15 / 1000;

// A 16-bit mono WAV file of `frames` samples, all at kLevel: a level that shows each voice's
// gain and the sum of several without clipping.
void writeWav(const fs::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(frames) * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < frames; ++i) u16(std::uint16_t(kLevel));
}

// SDL's "disk" audio driver: the device's output, as it plays, written to a file.
class MixerSoundTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "sounds");
        writeWav(dir_ / "sounds" / "short.wav", 1000);
        writeWav(dir_ / "sounds" / "long.wav", kRate);
        output_ = (dir_ / "played.raw").string();
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_Quit();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Lets the device play until `frames` more sample frames are out (or it stops playing).
    void playFor(int frames) {
        const auto wanted = std::uintmax_t(played().size() + std::size_t(frames) * 2);
        for (int i = 0; i < 2000 && fs::file_size(output_) / 2 < wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The left channel of what was played (the right is the same: the sounds are mono).
    std::vector<int> played() const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<int> left;
        Sint16 frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
            EXPECT_EQ(frame[0], frame[1]);
            left.push_back(frame[0]);
        }
        return left;
    }

    testing_support::ScratchDir dir_;
    std::string output_;
    engine::Assets assets_ = engine::Assets::parse("sound short 1 once\nsound long 30 loop\n");
};

// The played samples from the first one heard.
std::vector<int> fromFirstHeard(const std::vector<int>& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i;
    return {s.begin() + std::ptrdiff_t(i), s.end()};
}

TEST_F(MixerSoundTest, ASoundPlaysWholeOnceAndTwoPlayingAddUp) {
    desktop::MixerSound sound(assets_, desktop::AssetFiles(dir_.path()));
    EXPECT_FALSE(sound.audible()) << "the device opens with the first sound";
    sound.play("long", true);
    ASSERT_TRUE(sound.audible()) << SDL_GetError();
    sound.play("short", false);
    playFor(6000);
    const std::vector<int> heard = fromFirstHeard(played());
    ASSERT_GE(heard.size(), 3000u);
    // Both at once for the short one's 1000 frames, the long one alone before and after.
    int both = 0, other = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (std::abs(heard[i] - 2 * kLevel) <= 4)
            ++both;
        else if (std::abs(heard[i] - kLevel) > 2)
            ++other;
    }
    EXPECT_EQ(both, 1000);
    EXPECT_EQ(other, 0);
}

TEST_F(MixerSoundTest, AStoppedSoundFadesOutWithinItsFadeAndStaysQuiet) {
    desktop::MixerSound sound(assets_, desktop::AssetFiles(dir_.path()));
    sound.open();
    ASSERT_TRUE(sound.audible()) << SDL_GetError();
    sound.play("long", true);
    playFor(4000);
    sound.stop("long");
    playFor(8000);
    const std::vector<int> heard = fromFirstHeard(played());
    std::size_t last = heard.size();
    while (last > 0 && heard[last - 1] == 0) --last;
    ASSERT_GT(last, 0u);
    ASSERT_LT(last, heard.size()) << "still playing after its stop";
    // Down from full to nothing over at most the fade's frames, never back up.
    std::size_t full = last;
    while (full > 0 && std::abs(heard[full - 1] - kLevel) > 2) --full;
    EXPECT_LE(last - full, std::size_t(kFadeFrames));
    EXPECT_GE(last - full, std::size_t(kFadeFrames) - 2);
    for (std::size_t i = full + 1; i < last; ++i) EXPECT_LE(heard[i], heard[i - 1]);
    // Played again: from its start at full volume.
    const std::size_t before = played().size();
    sound.play("long", false);
    playFor(6000);
    const std::vector<int> again = played();
    ASSERT_GT(again.size(), before);
    EXPECT_NE(std::find_if(again.begin() + std::ptrdiff_t(before), again.end(),
                           [](int s) { return std::abs(s - kLevel) <= 2; }),
              again.end());
}

TEST_F(MixerSoundTest, HeldWhilePausedAndGoingOnWhenResumed) {
    desktop::MixerSound sound(assets_, desktop::AssetFiles(dir_.path()));
    // Paused before the device opens: it opens held.
    sound.pause();
    sound.open();
    ASSERT_TRUE(sound.audible()) << SDL_GetError();
    EXPECT_TRUE(sound.held());
    sound.resume();
    EXPECT_FALSE(sound.held());
    sound.pause();
    EXPECT_TRUE(sound.held());
    sound.resume();
    EXPECT_FALSE(sound.held());
    // An unknown name or a missing file is simply not heard.
    sound.play("nothing", false);
    fs::remove(dir_ / "sounds" / "short.wav");
    sound.play("short", false);
    playFor(2000);
    for (int s : played()) ASSERT_EQ(s, 0);
}

}  // namespace
