#pragma once
#include <array>
#include <string_view>

// The game names its haptic effects by number, as in a phone's effect library. This is the one
// table that turns each number into a vibration every platform can play: a phone's vibrator,
// a desktop game controller's rumble motors.
namespace platform {

// The effects by name; the numbers are the ones the game's events log and dumps show.
namespace haptics {
inline constexpr int kContactTick = 15;
inline constexpr int kTrapSlam = 21;
inline constexpr int kCaptureReward = 27;
inline constexpr int kGhostLost = 36;
inline constexpr int kGhostLocated = 39;
inline constexpr int kTrapThud = 84;
inline constexpr int kBallTick = 99;
inline constexpr int kStreamKick = 103;
}  // namespace haptics

struct HapticPattern {
    int effect;
    int durationMs;
    double strength;  // 0..1
    // Sharp effects are felt in the fingers (a controller's small, fast motor); the others
    // are felt in the palm (the large, slow motor).
    bool sharp;
    std::string_view feel;
};

inline constexpr std::array<HapticPattern, 8> kHapticPatterns{{
    // The PKE meter's first contact with the ghost, and the mode button: a light click under the
    // thumb.
    {haptics::kContactTick, 20, 0.45, true, "tick"},
    // The trap's doors slamming at the end of the closing lights.
    {haptics::kTrapSlam, 120, 0.9, false, "slam"},
    // The capture is complete and the results are on their way: a warm double pulse.
    {haptics::kCaptureReward, 220, 0.6, false, "reward"},
    // The located ghost is lost again, or handed over: a soft let-down.
    {haptics::kGhostLost, 60, 0.35, false, "release"},
    // The ghost is located: a clear buzz that says "got it".
    {haptics::kGhostLocated, 160, 0.8, true, "buzz"},
    // The beaten ghost is pulled into the trap: a deep thud.
    {haptics::kTrapThud, 90, 1.0, false, "thud"},
    // Each meter ball landing on its button: the lightest tick, repeated faster as it climbs.
    {haptics::kBallTick, 12, 0.3, true, "tick"},
    // The stream fires: a strong, rough kick of the blaster.
    {haptics::kStreamKick, 250, 0.85, false, "kick"},
}};

// The pattern for an effect number, or null for a number the table does not know.
constexpr const HapticPattern* hapticPattern(int effect) {
    for (const auto& p : kHapticPatterns)
        if (p.effect == effect) return &p;
    return nullptr;
}

}  // namespace platform
