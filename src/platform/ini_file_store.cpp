// The records file on disk. Reading tolerates any kind of thing at the path, and a file that is
// there but cannot be read is never saved over; saving writes a fresh temporary beside the file
// and renames it over, so a crash or a power cut at any moment leaves either the whole old file
// or the whole new one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/ini_store.h"

namespace platform {
namespace {

// Reads the file at the path into `text`. Returns "" when it was read or when there is no file
// at all (nothing at the path, a dangling link, a folder on the way that is a file), and
// otherwise why a file that is there could not be read: a permission, an I/O error, something
// that is not a regular file (a folder, a FIFO, opened without blocking so it cannot stall the
// boot, a device).
std::string readBounded(const std::filesystem::path& path, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return std::generic_category().message(errno);
    }
    std::string failure;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = std::generic_category().message(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failure = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    } else {
        // One byte past the limit tells the parser that the file went on.
        char chunk[16384];
        while (text.size() <= kMaxIniBytes) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                failure = std::generic_category().message(errno);
                break;
            }
            if (got == 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!failure.empty()) text.clear();  // a half-read file could end in a cut number
    return failure;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Returns 0, or the errno of the step that failed.
int saveAtomically(const std::filesystem::path& file, const std::filesystem::path& temporary,
                   std::string_view text) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return errno;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return errno;
    int failure = 0;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename only survives a power cut once the folder itself is on storage.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    // Some file systems cannot sync a folder at all; the file is in place all the same.
    if (::fsync(dir) != 0 && errno != EINVAL) failure = errno;
    ::close(dir);
    return failure;
}

}  // namespace

FileIniStore::FileIniStore(std::filesystem::path file)
    : file_(std::move(file)), temporary_(file_.string() + ".tmp") {}

void FileIniStore::open() {
    // A temporary still here is from a save that was cut short; the file itself is whole.
    ::unlink(temporary_.c_str());
    std::string text;
    const std::string failure = readBounded(file_, text);
    if (!failure.empty() && !unreadable_) {
        // Saving now would put the defaults over records that are there but out of reach.
        unreadable_ = true;
        std::fprintf(stderr,
                     "ghosthunt: cannot read the records in %s (%s); playing on with the "
                     "defaults, and this run will not save over them\n",
                     file_.c_str(), failure.c_str());
    }
    session_.begin(text);
}

double FileIniStore::readReal(std::string_view section, std::string_view key, double fallback) {
    return session_.readReal(section, key, fallback);
}

void FileIniStore::writeReal(std::string_view section, std::string_view key, double value) {
    session_.writeReal(section, key, value);
}

void FileIniStore::close() {
    const std::optional<std::string> text = session_.finish();
    if (!text) return;
    if (unreadable_) {
        if (!toldNotSaved_)
            std::fprintf(stderr,
                         "ghosthunt: records not saved: %s could not be read, so it is "
                         "left as it is\n",
                         file_.c_str());
        toldNotSaved_ = true;
        return;
    }
    if (const int failure = saveAtomically(file_, temporary_, *text); failure != 0) {
        const std::string reason = std::generic_category().message(failure);
        std::fprintf(stderr, "ghosthunt: could not save records to %s: %s\n", file_.c_str(),
                     reason.c_str());
    }
}

}  // namespace platform
