#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/sdl/options.h"

namespace desktop {

// Where the desktop keeps the records: --records FILE, or recordes.ini in the per-user data
// folder. With no data folder to be had the records live in memory only, and `note` says so.
struct RecordsPlace {
    std::optional<std::filesystem::path> file;  // none: in memory only
    std::string note;                           // to say once on standard error, if not empty
};

// What the fallback needs to know of the system, given so that tests can vary it.
struct DataFolderSources {
    std::function<std::optional<std::string>()> prefPath;    // SDL's per-user folder, if any
    std::function<const char*(const char*)> env;             // the environment
    std::function<std::optional<std::string>()> passwdHome;  // the account's home folder
};

// The system's own sources: SDL_GetPrefPath, getenv and the password database (getpwuid).
DataFolderSources systemDataFolderSources();

// The data folder in the usual order: SDL's (when it gives an absolute one), then a valid
// $XDG_DATA_HOME (an absolute path that is, or can be made, a folder), then the password
// database's home folder with .local/share; each under ghosthunt/ghosthunt, made if missing.
// Nothing when none can be had: the records are then never written into the current folder.
std::optional<std::filesystem::path> findDataFolder(const DataFolderSources& sources);

RecordsPlace recordsPlace(const Options& options,
                          const DataFolderSources& sources = systemDataFolderSources());

}  // namespace desktop
