#include "game/sound_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame by frame from frame 10, whether the game counts a sound as playing, after the calls
// made on given frames (snd_beep is 3 frames long in the manifest).
struct Call {
    std::int64_t frame;
    enum { Play, Loop, Stop } what;
    const char* sound;
};
struct Case {
    const char* name;
    std::vector<Call> calls;
    const char* sound;
    const char* playing;  // frames 10..19: 'x' playing, '.' not
};

const Case kCases[] = {
    {"a one-shot for its length", {{10, Call::Play, "snd_beep"}}, "snd_beep", "xxx......."},
    {"played again, counted afresh",
     {{10, Call::Play, "snd_beep"}, {12, Call::Play, "snd_beep"}},
     "snd_beep",
     "xxxxx....."},
    {"stopped, at once",
     {{10, Call::Play, "snd_beep"}, {11, Call::Stop, "snd_beep"}},
     "snd_beep",
     "x........."},
    {"a loop until stopped",
     {{10, Call::Loop, "snd_beep"}, {17, Call::Stop, "snd_beep"}},
     "snd_beep",
     "xxxxxxx..."},
    {"a sound the manifest lacks, one frame",
     {{10, Call::Play, "snd_none"}},
     "snd_none",
     "x........."},
    {"another sound's calls are its own", {{10, Call::Loop, "snd_swap"}}, "snd_beep", ".........."},
};

TEST(SoundClock, CountsASoundAsPlayingForItsFrames) {
    for (const Case& c : kCases) {
        game::SoundClock clock(engine::Assets::builtIn());
        std::string seen;
        for (std::int64_t frame = 10; frame < 20; ++frame) {
            for (const Call& call : c.calls) {
                if (call.frame != frame) continue;
                if (call.what == Call::Stop)
                    clock.stopped(call.sound);
                else
                    clock.started(call.sound, call.what == Call::Loop, frame);
            }
            seen += clock.playing(c.sound, frame) ? 'x' : '.';
        }
        EXPECT_EQ(seen, c.playing) << c.name;
    }
}

}  // namespace
