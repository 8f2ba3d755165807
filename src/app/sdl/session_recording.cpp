#include "app/sdl/session_recording.h"

#include <cstdio>
#include <system_error>

namespace desktop {

SessionRecording::SessionRecording(const std::optional<std::string>& file,
                                   const std::filesystem::path& recordsFile)
    : file_(file) {
    if (!file_) return;
    std::error_code err;
    const std::string copy = *file_ + ".records.ini";
    std::filesystem::remove(copy, err);  // none from an earlier recording
    if (!std::filesystem::is_regular_file(recordsFile, err)) return;
    if (std::filesystem::copy_file(recordsFile, copy, err)) {
        startingRecords_ = copy;
    } else {
        std::fprintf(stderr,
                     "ghosthunt: cannot keep the records beside the recording (%s); "
                     "it replays exactly only from the records as they are now\n",
                     err.message().c_str());
        startingRecords_ = recordsFile.string();  // the header names them instead
    }
}

void SessionRecording::start(std::uint64_t seed) {
    if (!file_) return;
    out_.open(*file_);
    if (!out_)
        std::fprintf(stderr, "ghosthunt: cannot write %s\n", file_->c_str());
    else
        recorder_ = std::make_unique<InputRecorder>(out_, seed, startingRecords_);
}

}  // namespace desktop
