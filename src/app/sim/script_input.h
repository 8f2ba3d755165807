#pragma once
// Reading protocol lines from a script file or a pipe without trusting it: a line is held to
// a bounded length however long it runs, and a failed read is told apart from the end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

namespace sim {

// Longest line held, line end excluded. Real scripts stay under a hundred bytes a line.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

class LineReader {
  public:
    // Fills up to n bytes and returns how many (returning as soon as some are there, so an
    // interactive driver is answered line by line); 0 at the end, -1 with errno on a failure.
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t n)>;
    explicit LineReader(Source source) : source_(std::move(source)) {}

    enum class Status {
        Line,     // `line` holds the next line
        TooLong,  // the next line passed kMaxLineBytes; the rest of it is skipped unread
        End,
        Error,  // a read failed; error() tells why
    };
    Status next(std::string& line);
    int error() const { return error_; }

  private:
    bool fill();  // false at the end or on a failure

    Source source_;
    char buffer_[16384];
    std::size_t pos_ = 0, len_ = 0;
    bool skipping_ = false;  // inside a line that was too long
    bool ended_ = false;
    int error_ = 0;
};

// A source over an open file descriptor (standard input is 0).
LineReader::Source fileSource(int fd);
// A source over a stream; a stream cannot tell a failure from the end, so it only ends.
LineReader::Source streamSource(std::istream& in);

// A script file opened for reading; anything but a readable file (a folder, a missing path)
// is refused with the reason.
class ScriptFile {
  public:
    static std::optional<ScriptFile> open(const std::string& path, std::string& error);
    ScriptFile(ScriptFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ScriptFile& operator=(ScriptFile&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~ScriptFile();
    int fd() const { return fd_; }

  private:
    explicit ScriptFile(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace sim
