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
        out_ << "# frame start_ms steps work_ms present_ms asked_ms\n";
}

void FrameLog::pass(std::uint64_t framesStepped, std::uint64_t start, int steps,
                    std::uint64_t asked, std::uint64_t presented, std::uint64_t end) {
    if (!out_.is_open()) return;
    if (!first_) first_ = start;
    char line[160];
    std::snprintf(line, sizeof line, "%llu %.3f %d %.3f %.3f %.3f\n",
                  static_cast<unsigned long long>(framesStepped), since(start), steps,
                  static_cast<double>(end - start) * msPerTick_, since(presented), since(asked));
    out_ << line;
}

// Milliseconds from the first pass (0 for a moment before it).
double FrameLog::since(std::uint64_t tick) const {
    return static_cast<double>(tick > *first_ ? tick - *first_ : 0) * msPerTick_;
}

}  // namespace desktop
