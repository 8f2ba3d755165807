#include "app/sdl/sound_log.h"

#include <cstdio>

namespace desktop {

SoundLog::SoundLog(platform::SoundPort& speaker, const std::optional<std::string>& file)
    : speaker_(speaker) {
    if (!file) return;
    out_.open(*file);
    if (!out_) std::fprintf(stderr, "ghosthunt: cannot write %s\n", file->c_str());
}

void SoundLog::play(std::string_view sound, bool loop) {
    if (out_.is_open()) out_ << frame() << " play " << sound << (loop ? " loop\n" : " once\n");
    speaker_.play(sound, loop);
}

void SoundLog::stop(std::string_view sound) {
    if (out_.is_open()) out_ << frame() << " stop " << sound << '\n';
    speaker_.stop(sound);
}

}  // namespace desktop
