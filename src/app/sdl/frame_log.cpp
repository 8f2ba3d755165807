#include "app/sdl/frame_log.h"

#include <cstdio>

namespace desktop {

FrameLog::FrameLog(const std::optional<std::string>& file, std::uint64_t ticksPerSecond)
    : msPerTick_(1000.0 / static_cast<double>(ticksPerSecond ? ticksPerSecond : 1)) {
    if (!file) return;
    out_.open(*file);
    if (!out_)
        std::fprintf(stderr, "ghosthunt: cannot write %s\n", file->c_str());
    else
        out_ << "# frame start_ms steps work_ms present_ms\n";
}

void FrameLog::pass(std::uint64_t framesStepped, std::uint64_t start, int steps,
                    std::uint64_t presented, std::uint64_t end) {
    if (!out_.is_open()) return;
    if (!first_) first_ = start;
    char line[128];
    std::snprintf(line, sizeof line, "%llu %.3f %d %.3f %.3f\n",
                  static_cast<unsigned long long>(framesStepped),
                  static_cast<double>(start - *first_) * msPerTick_, steps,
                  static_cast<double>(end - start) * msPerTick_,
                  static_cast<double>(presented > *first_ ? presented - *first_ : 0) * msPerTick_);
    out_ << line;
}

}  // namespace desktop
