#include "app/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <mutex>

// Where the library lies if the system's loader does not find it by its name alone.
#ifndef GH_TTF_LIBRARY
#define GH_TTF_LIBRARY "libSDL2_ttf-2.0.so.0"
#endif

namespace desktop {

namespace {

// The library's own functions, those the game calls.
struct Functions {
    int(SDLCALL* init)();
    void(SDLCALL* quit)();
    TTF_Font*(SDLCALL* openFont)(const char*, int);
    TTF_Font*(SDLCALL* openFontRw)(SDL_RWops*, int, int);
    void(SDLCALL* closeFont)(TTF_Font*);
    int(SDLCALL* fontHeight)(const TTF_Font*);
    int(SDLCALL* fontLineSkip)(const TTF_Font*);
    SDL_Surface*(SDLCALL* renderUtf8Blended)(TTF_Font*, const char*, SDL_Color);
};

struct Mapping {
    std::filesystem::path file;
    void* start;
    std::size_t size;
};

struct Loaded {
    Functions f{};
    bool bound = false;
    std::string error;
    // The library's own TTF_Init for the fonts opened ahead, held until the game's last
    // TTF_Quit; the fonts' files are mapped until then.
    bool heldOpen = false;
    std::vector<Mapping> mappings;
};

struct Ahead {
    FontAhead wanted;
    TTF_Font* font;
};

struct State {
    std::mutex mutex;
    bool started = false;
    std::promise<void> loaded;
    std::shared_future<void> loading;
    std::vector<FontAhead> wanted;  // for the loading
    Loaded lib;                     // written by the loading, read once it is over
    std::vector<Ahead> ahead;       // under the mutex once loaded
    int users = 0;                  // the game's TTF_Init calls not yet undone by TTF_Quit
};

// Never destroyed: the loading may still be going on when the game leaves early.
State& state() {
    static State* s = new State;
    return *s;
}

template <typename F>
bool bind(void* handle, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(handle, name));
    return to != nullptr;
}

// The font's file mapped into memory, for FreeType to read as it needs: read through a file
// stream instead, each glyph it reads costs a seek and a read. Fonts of one file (at several
// sizes) share its mapping, whose pages are then resident once.
SDL_RWops* mapped(const std::filesystem::path& file, std::vector<Mapping>& mappings) {
    for (const Mapping& m : mappings)
        if (m.file == file) return SDL_RWFromConstMem(m.start, int(m.size));
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* start = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (1 << 30))
        start = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (start == MAP_FAILED) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(start, int(st.st_size));
    if (!rw) {
        munmap(start, std::size_t(st.st_size));
        return nullptr;
    }
    mappings.push_back({file, start, std::size_t(st.st_size)});
    return rw;
}

void load(Loaded& lib, std::vector<Ahead>& ahead, const std::vector<FontAhead>& fonts) {
    void* handle = nullptr;
    for (const char* name : {"libSDL2_ttf-2.0.so.0", GH_TTF_LIBRARY})
        if ((handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL))) break;
    if (!handle) {
        const char* why = dlerror();
        lib.error = why ? why : "not found";
        return;
    }
    Functions& f = lib.f;
    lib.bound = bind(handle, "TTF_Init", f.init) && bind(handle, "TTF_Quit", f.quit) &&
                bind(handle, "TTF_OpenFont", f.openFont) &&
                bind(handle, "TTF_OpenFontRW", f.openFontRw) &&
                bind(handle, "TTF_CloseFont", f.closeFont) &&
                bind(handle, "TTF_FontHeight", f.fontHeight) &&
                bind(handle, "TTF_FontLineSkip", f.fontLineSkip) &&
                bind(handle, "TTF_RenderUTF8_Blended", f.renderUtf8Blended);
    if (!lib.bound) {
        lib.error = "it lacks a function the game calls";
        return;  // left loaded: unloading a library whose start-up ran is not always safe
    }
    if (fonts.empty() || f.init() != 0) return;
    lib.heldOpen = true;
    for (const FontAhead& wanted : fonts) {
        SDL_RWops* rw = mapped(wanted.file, lib.mappings);
        TTF_Font* font = rw ? f.openFontRw(rw, 1, wanted.pixelSize) : nullptr;
        if (!font) continue;  // opened again when wanted, and its fault reported then
        // Its glyphs are kept once made: those of the characters given are made now.
        if (!wanted.characters.empty())
            SDL_FreeSurface(f.renderUtf8Blended(font, wanted.characters.c_str(),
                                                SDL_Color{255, 255, 255, 255}));
        ahead.push_back({wanted, font});
    }
}

int SDLCALL loading(void* data) {
    auto& s = *static_cast<State*>(data);
    load(s.lib, s.ahead, s.wanted);
    s.loaded.set_value();
    return 0;
}

void start(State& s, std::vector<FontAhead> fonts) {
    s.started = true;
    s.wanted = std::move(fonts);
    s.loading = s.loaded.get_future().share();
    // A thread of SDL's own: SDL keeps things for each thread that reports an error (as the
    // font library does for a font it cannot open), and lets them go only with its threads.
    if (SDL_Thread* t = SDL_CreateThread(loading, "fonts", &s))
        SDL_DetachThread(t);
    else
        loading(&s);
}

// The library, loaded (or not, with the reason in `error`).
Loaded& library() {
    State& s = state();
    std::shared_future<void> loading;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.started) start(s, {});
        loading = s.loading;
    }
    loading.wait();
    return s.lib;
}

bool usable(const Loaded& lib) {
    if (!lib.bound) SDL_SetError("cannot load the font library (SDL_ttf): %s", lib.error.c_str());
    return lib.bound;
}

}  // namespace

void loadFontsAhead(std::vector<FontAhead> fonts) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.started) start(s, std::move(fonts));
}

void loadFontsAhead(const engine::Assets& assets, const AssetFiles& files, double scale) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) printable += c;
    std::vector<FontAhead> fonts;
    for (const engine::FontInfo& font : assets.fonts())
        fonts.push_back({files.font(font),
                         std::max(1, static_cast<int>(std::lround(font.pointSize * scale))),
                         fonts.empty() ? printable : std::string()});
    loadFontsAhead(std::move(fonts));
}

bool startFonts() {
    if (TTF_Init() == 0) return true;
    std::fprintf(stderr, "ghosthunt: cannot start the font library: %s\n", SDL_GetError());
    return false;
}

int fontsAheadWaiting() {
    library();
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.ahead.size());
}

}  // namespace desktop

using desktop::library;
using desktop::state;
using desktop::usable;

extern "C" {

int SDLCALL TTF_Init(void) {
    auto& lib = library();
    if (!usable(lib)) return -1;
    const int status = lib.f.init();
    if (status == 0) {
        const std::lock_guard<std::mutex> lock(state().mutex);
        ++state().users;
    }
    return status;
}

void SDLCALL TTF_Quit(void) {
    auto& lib = library();
    if (!lib.bound) return;
    auto& s = state();
    bool last = false;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        last = s.users > 0 && --s.users == 0;
    }
    lib.f.quit();
    if (!last || !lib.heldOpen) return;
    // The game is done with fonts: those opened ahead and never taken go, then the library's
    // own hold on itself, and then the files (every font read from them is closed by now).
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& a : s.ahead) lib.f.closeFont(a.font);
        s.ahead.clear();
    }
    lib.heldOpen = false;
    lib.f.quit();
    for (const auto& m : lib.mappings) munmap(m.start, m.size);
    lib.mappings.clear();
}

TTF_Font* SDLCALL TTF_OpenFont(const char* file, int ptsize) {
    auto& lib = library();
    if (!usable(lib)) return nullptr;
    auto& s = state();
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        const auto it = std::find_if(s.ahead.begin(), s.ahead.end(), [&](const auto& a) {
            return a.wanted.pixelSize == ptsize && a.wanted.file.string() == file;
        });
        if (it != s.ahead.end()) {
            TTF_Font* font = it->font;
            s.ahead.erase(it);
            return font;
        }
    }
    return lib.f.openFont(file, ptsize);
}

void SDLCALL TTF_CloseFont(TTF_Font* font) {
    if (auto& lib = library(); lib.bound) lib.f.closeFont(font);
}

int SDLCALL TTF_FontHeight(const TTF_Font* font) { return library().f.fontHeight(font); }

int SDLCALL TTF_FontLineSkip(const TTF_Font* font) { return library().f.fontLineSkip(font); }

SDL_Surface* SDLCALL TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    auto& lib = library();
    if (!usable(lib)) return nullptr;
    return lib.f.renderUtf8Blended(font, text, fg);
}

}  // extern "C"
