#pragma once
// A fresh folder for records files and the like, removed afterwards: the one place tests make
// temporary folders. Each is new (mkdtemp) and named after the process, so any number of test
// runs at once on one machine never share one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class ScratchDir {
  public:
    // Where the folder is made: the system's temporary folder ($TMPDIR honoured), or memory
    // (/dev/shm where there is one) for the fuzz targets, which write a file an input.
    enum class Place { Temporary, Memory };

    explicit ScratchDir(Place place = Place::Temporary) {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        std::error_code ec;
        if (place == Place::Memory && std::filesystem::is_directory("/dev/shm", ec))
            base = "/dev/shm";
        std::string pattern =
            (base / ("ghosthunt-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
