#include "app/sdl/records_place.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "game/records.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Makes `folder` and any missing folders above it, each only for the player (as SDL makes its
// own); true when it is a folder now.
bool makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        std::error_code err;
        if (fs::is_directory(p, err)) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return false;
    std::error_code err;
    return fs::is_directory(folder, err);
}

// The game's own folder under an absolute base folder, if it can be had.
std::optional<fs::path> gameFolderUnder(const fs::path& base) {
    if (!base.is_absolute()) return std::nullopt;
    const fs::path folder = base / "ghosthunt" / "ghosthunt";
    if (!makeFolders(folder)) return std::nullopt;
    return folder;
}

}  // namespace

DataFolderSources systemDataFolderSources() {
    return DataFolderSources{
        [] {
            std::optional<std::string> path;
            if (char* pref = SDL_GetPrefPath("ghosthunt", "ghosthunt")) {
                path = pref;
                SDL_free(pref);
            }
            return path;
        },
        [](const char* name) -> const char* { return std::getenv(name); },
        []() -> std::optional<std::string> {
            const struct passwd* account = ::getpwuid(::getuid());
            if (!account || !account->pw_dir || !*account->pw_dir) return std::nullopt;
            return std::string(account->pw_dir);
        },
    };
}

std::optional<fs::path> findDataFolder(const DataFolderSources& sources) {
    // SDL takes an empty or relative $XDG_DATA_HOME as it is, that is under the root or the
    // current folder; the XDG rules call such a path invalid, and so does the game.
    const char* xdg = sources.env("XDG_DATA_HOME");
    const bool xdgInvalid = xdg && !fs::path(xdg).is_absolute();
    if (!xdgInvalid) {
        if (const std::optional<std::string> pref = sources.prefPath()) {
            const fs::path folder(*pref);
            std::error_code err;
            if (folder.is_absolute() && fs::is_directory(folder, err)) return folder;
        }
    }
    if (xdg && !xdgInvalid)
        if (std::optional<fs::path> folder = gameFolderUnder(xdg)) return folder;
    if (const std::optional<std::string> home = sources.passwdHome())
        if (std::optional<fs::path> folder = gameFolderUnder(fs::path(*home) / ".local" / "share"))
            return folder;
    return std::nullopt;
}

RecordsPlace recordsPlace(const Options& options, const DataFolderSources& sources) {
    if (options.recordsFile) return {fs::path(*options.recordsFile), ""};
    if (const std::optional<fs::path> folder = findDataFolder(sources))
        return {*folder / game::kRecordsFileName, ""};
    return {std::nullopt,
            "ghosthunt: no data folder for the records (neither $XDG_DATA_HOME nor a home folder "
            "can be used); they are kept in memory only and are gone when the game ends "
            "(--records FILE keeps them in a file)\n"};
}

}  // namespace desktop
