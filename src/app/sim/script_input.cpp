#include "app/sim/script_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace sim {

bool LineReader::fill() {
    if (ended_) return false;
    const std::ptrdiff_t got = source_(buffer_, sizeof buffer_);
    if (got > 0) {
        pos_ = 0;
        len_ = static_cast<std::size_t>(got);
        return true;
    }
    ended_ = true;
    if (got < 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
    // The tail of a line that was too long is passed over first; it is part of that line.
    while (skipping_) {
        if (pos_ == len_ && !fill()) return error_ != 0 ? Status::Error : Status::End;
        const void* end = std::memchr(buffer_ + pos_, '\n', len_ - pos_);
        if (end) {
            pos_ = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_) + 1;
            skipping_ = false;
        } else {
            pos_ = len_;
        }
    }
    bool any = false;
    for (;;) {
        if (pos_ == len_ && !fill()) {
            // A half-read line may be cut anywhere: after a failure it is not run.
            if (error_ != 0) return Status::Error;
            return any ? Status::Line : Status::End;
        }
        any = true;
        const char* from = buffer_ + pos_;
        const void* end = std::memchr(from, '\n', len_ - pos_);
        const std::size_t n =
            end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) : len_ - pos_;
        if (line.size() + n > kMaxLineBytes) {
            line.clear();
            pos_ += n;
            if (end) {
                ++pos_;
            } else {
                skipping_ = true;
            }
            return Status::TooLong;
        }
        line.append(from, n);
        pos_ += n;
        if (end) {
            ++pos_;
            return Status::Line;
        }
    }
}

LineReader::Source fileSource(int fd) {
    return [fd](char* buffer, std::size_t n) -> std::ptrdiff_t {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, n);
            if (got < 0 && errno == EINTR) continue;
            return got;
        }
    };
}

LineReader::Source streamSource(std::istream& in) {
    // One line at a time at most, so that a stream on a terminal never waits for more.
    return [&in](char* buffer, std::size_t n) -> std::ptrdiff_t {
        std::streambuf* source = in.rdbuf();
        std::size_t got = 0;
        while (got < n) {
            const int c = source->sbumpc();
            if (c == std::char_traits<char>::eof()) break;
            buffer[got++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        return static_cast<std::ptrdiff_t>(got);
    };
}

std::optional<ScriptFile> ScriptFile::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "cannot read " + path + ": it is a folder, not a script";
        return std::nullopt;
    }
    return ScriptFile(fd);
}

ScriptFile::~ScriptFile() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sim
