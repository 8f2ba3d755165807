#include "app/sdl/input_recorder.h"

#include <cstdio>

namespace desktop {

namespace script = frontend::script;

InputRecorder::InputRecorder(std::ostream& out, std::uint64_t seed,
                             const std::optional<std::string>& startingRecords,
                             const std::optional<std::string>& recordsText)
    : out_(out),
      lines_([this](const std::string& line) { out_ << line << "\n"; },
             [](const std::string& line, const std::string& why) {
                 std::fprintf(stderr,
                              "ghosthunt: the recording's line \"%s\" would not replay as played "
                              "(%s); left out\n",
                              line.c_str(), why.c_str());
             }) {
    const script::Header header{script::kVersion, seed, recordsText};
    const std::string text = script::writeHeader(header);
    // Read back like every line: the replay must start from this seed and these records.
    std::string why;
    if (!script::headerReadsBack(text, header, why)) {
        failed_ = true;
        std::fprintf(stderr,
                     "ghosthunt: the recording's header would not read back as written%s%s\n",
                     why.empty() ? "" : ": ", why.c_str());
    }
    out_ << text;
    if (startingRecords) {
        // The records are part of the game's state (the title's caption, the best time).
        out_ << "# A played session; replay it with: ghosthunt-sim --script FILE, or with: "
                "ghosthunt-sim --seed "
             << seed << " --records COPY --script FILE\n"
             << "# where COPY is a fresh copy of " << *startingRecords
             << " (the records it started from; a finished hunt saves into it)\n";
    } else {
        out_ << "# A played session, started with no records; replay it with: ghosthunt-sim "
                "--seed "
             << seed << " --script FILE\n";
    }
}

InputRecorder::~InputRecorder() { finish(); }

void InputRecorder::frame(const engine::FrameInput& in) { lines_.frame(in); }

void InputRecorder::finish() {
    lines_.finish();
    out_.flush();
}

}  // namespace desktop
