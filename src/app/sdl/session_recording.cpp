#include "app/sdl/session_recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Whether two paths name one file: the same file by another name or link when both exist,
// otherwise the same place once every link on the way is followed.
bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code err;
    if (fs::equivalent(a, b, err)) return true;
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, err), err);
    if (err) return false;
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, err), err);
    return !err && ra == rb;
}

}  // namespace

std::optional<std::string> recordingClash(const std::string& file,
                                          const std::optional<fs::path>& recordsFile) {
    if (!recordsFile || recordsFile->empty()) return std::nullopt;
    const std::string records = recordsFile->string();
    if (samePlace(file, *recordsFile))
        return "--record " + file + " is the records file " + records +
               "; the recording would write over the records. Record to another file";
    const std::string copy = file + ".records.ini";
    if (samePlace(copy, *recordsFile))
        return "--record " + file + " would keep its copy of the records as " + copy +
               ", which is the records file itself. Record to another file";
    return std::nullopt;
}

SessionRecording::SessionRecording(const std::optional<std::string>& file,
                                   const std::filesystem::path& recordsFile)
    : file_(file) {
    if (!file_) return;
    std::error_code err;
    const std::string copy = *file_ + ".records.ini";
    std::filesystem::remove(copy, err);  // none from an earlier recording
    if (recordsFile.empty() || !std::filesystem::is_regular_file(recordsFile, err)) return;
    if (std::filesystem::copy_file(recordsFile, copy, err)) {
        startingRecords_ = copy;
    } else {
        std::fprintf(stderr,
                     "ghosthunt: cannot keep the records beside the recording (%s); "
                     "it replays exactly only from the records as they are now\n",
                     err.message().c_str());
        startingRecords_ = recordsFile.string();  // the header names them instead
    }
    std::ifstream in(recordsFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        std::fprintf(stderr, "ghosthunt: cannot read the records %s for the recording's header\n",
                     recordsFile.string().c_str());
    else
        startingRecordsText_ = std::move(text);
}

void SessionRecording::start(std::uint64_t seed) {
    if (!file_) return;
    out_.open(*file_);
    if (!out_) {
        failed_ = true;
        std::fprintf(stderr, "ghosthunt: cannot write the recording %s: %s\n", file_->c_str(),
                     std::strerror(errno));
    } else {
        recorder_ =
            std::make_unique<InputRecorder>(out_, seed, startingRecords_, startingRecordsText_);
    }
}

bool SessionRecording::finish() {
    if (!recorder_) return !failed_;
    recorder_->finish();
    const bool allLines = !recorder_->failed();
    recorder_.reset();
    // A full disk shows only here: the stream keeps what it cannot write until it is flushed.
    errno = 0;
    const bool written = out_.flush().good();
    const int flushError = errno;
    out_.close();
    if (written && !out_.fail()) {
        if (allLines) return true;
        failed_ = true;
        std::fprintf(stderr, "ghosthunt: the recording %s lacks lines that would not replay\n",
                     file_->c_str());
        return false;
    }
    const int error = flushError != 0 ? flushError : errno;
    failed_ = true;
    std::fprintf(stderr, "ghosthunt: the recording %s could not be written%s%s\n", file_->c_str(),
                 error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
    return false;
}

}  // namespace desktop
