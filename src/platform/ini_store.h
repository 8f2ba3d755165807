#pragma once

// The INI file store: the port through which the game keeps its records between runs,
// with a headless store for tests and the simulator and a real one on disk.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Longest line the reader accepts, line end excluded. A longer line is dropped whole.
inline constexpr std::size_t kMaxIniLineBytes = 4096;
// Only this much of a file is read; the records need a few dozen bytes.
inline constexpr std::size_t kMaxIniBytes = std::size_t{1} << 20;

struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;  // "" holds the keys written before any [section] line
    std::vector<IniEntry> entries;
};

// Sections and keys in the order first seen, with indexes so that a hostile file of a
// million tiny keys still loads in reasonable time.
class IniDocument {
  public:
    // A key set twice keeps its first place and takes the later value.
    void set(std::string_view section, std::string_view key, std::string_view value);
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    const std::vector<IniSection>& sections() const { return sections_; }
    bool empty() const { return sections_.empty(); }

  private:
    struct Index {
        std::size_t section = 0;
        std::map<std::string, std::size_t, std::less<>> keys;
    };
    std::vector<IniSection> sections_;
    std::map<std::string, Index, std::less<>> index_;
};

// Reads INI text leniently but never wrongly: whatever cannot be read exactly is skipped.
// A key that appears twice in a section reads as its last value.
IniDocument parseIni(std::string_view text);
// LF line ends; the section-less keys first. What could not read back as given is left out:
// names and values that could not stand on a line as they are, a first key starting with a
// byte-order mark (the reader takes it for the file's), and a section none of whose keys are
// written.
std::string formatIni(const IniDocument& document);

// A finite decimal number over the whole text: [+-]?(digits(.digits?)?|.digits)([eE][+-]?digits)?
// Anything else (words, nan, inf, hex, blanks, trailing junk, a comma) gives nothing, and so
// does a number too large (or too small to be nonzero) for a double.
std::optional<double> parsePlainNumber(std::string_view text);
// Shortest text that parsePlainNumber reads back to the same bits (for finite values).
std::string formatReal(double value);

// One open..close session shared by the stores: what was loaded, and what was written since.
class IniSession {
  public:
    void begin(std::string_view storedText);
    double readReal(std::string_view section, std::string_view key, double fallback) const;
    void writeReal(std::string_view section, std::string_view key, double value);
    // The text to store when anything was written since begin(); the writes are then cleared.
    std::optional<std::string> finish();

  private:
    IniDocument loaded_;
    IniDocument written_;
};

class IniStore {  // the port the game calls
  public:
    virtual ~IniStore() = default;
    // Starts a session: loads the current contents (a missing file is empty).
    virtual void open() = 0;
    virtual double readReal(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void writeReal(std::string_view section, std::string_view key, double value) = 0;
    // If anything was written since open(): stores only the written keys, grouped by section in
    // the order first written, whole and atomically. Otherwise stores nothing.
    virtual void close() = 0;
};

// Headless store: the "file" is text in memory.
class MemoryIniStore final : public IniStore {
  public:
    void open() override;
    double readReal(std::string_view section, std::string_view key, double fallback) override;
    void writeReal(std::string_view section, std::string_view key, double value) override;
    void close() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int saveCount() const { return saves_; }

  private:
    IniSession session_;
    std::string text_;
    int saves_ = 0;
};

// The store on disk. Saves go through FILE.tmp beside the file and a rename, so the file on
// disk is always a whole old save or a whole new one. A failed save prints one line to
// standard error and leaves the old file as it was; the game goes on. No file at the path reads
// as empty, silently; a file that is there but cannot be read (permission, I/O error, not a
// regular file) reads as empty too, is said once on standard error, and from then on the store
// never saves over it (the first refused save says so once).
class FileIniStore final : public IniStore {
  public:
    explicit FileIniStore(std::filesystem::path file);

    // Also removes a temporary left by a save that was cut short.
    void open() override;
    double readReal(std::string_view section, std::string_view key, double fallback) override;
    void writeReal(std::string_view section, std::string_view key, double value) override;
    void close() override;

    const std::filesystem::path& file() const { return file_; }
    // Whether a file was found that could not be read, so that saves are refused.
    bool unreadable() const { return unreadable_; }

  private:
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    IniSession session_;
    bool unreadable_ = false;
    bool toldNotSaved_ = false;
};

}  // namespace platform
