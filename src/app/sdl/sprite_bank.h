#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"
#include "engine/drawlist.h"

namespace desktop {

// The pixel formats of atlas pages, with an alpha channel and without, laid out as the
// renderer's output is, so that SDL's software renderer copies them without converting.
struct PageFormats {
    Uint32 alpha, opaque;
};
PageFormats pageFormats(SDL_Renderer* renderer);

// Every sprite frame of the manifest, made at the size it appears in the window (from the
// build's pictures, with good filtering) and packed into a few atlas textures, so drawing
// scales nothing and sprites of one page go to SDL together. The pictures are decoded on
// several threads, starting as soon as the bank is made (while the rest of the game starts),
// and let go once they are textures. When the window settles at a new size the pictures are
// made again for it in the background; until they are ready the old ones are drawn scaled.
// A frame whose picture is missing shows as a checked placeholder (and is reported once), so
// an unfinished picture is obvious on screen but never stops the game.
class SpriteBank {
  public:
    SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets, const AssetFiles& files);
    // Starts decoding the pictures for a window at `scale` before there is a window (or a
    // bank): SDL and the window take a while to start, and the pictures can be read meanwhile.
    // The first bank made for that scale takes them up; one made for another scale lets them go.
    // `firstFrame`, when given, names the sprites the first frame will draw (it is called on the
    // decoding thread): only their pictures are decoded until that frame has been shown, so
    // that the rest does not slow the window's start and the frame's drawing. A picture the
    // first frame wants that it did not name is decoded all the same, in the manifest's order.
    static void readAhead(const engine::Assets& assets, const AssetFiles& files, double scale,
                          std::function<std::vector<std::string>()> firstFrame = {});
    // Whether pictures read ahead are waiting for a bank to take them up or let them go.
    static bool readAheadWaiting() { return ahead().build != nullptr; }
    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    // Readies the pictures a frame draws at the play area's scale in output pixels. The first
    // call waits only for the pictures of its own frame (the title's, listed first, decoded
    // first); the rest become textures once all are decoded, or as soon as a frame needs one.
    // When a new scale has held for a moment the pictures are made afresh for it, aside, and
    // taken up when they are ready.
    void prepare(const std::vector<engine::DrawOp>& ops, double scale);

    struct Frame {
        SDL_Texture* texture = nullptr;            // the atlas page
        SDL_FRect uv{0, 0, 0, 0};                  // its place on the page, 0..1
        SDL_Rect place{0, 0, 0, 0};                // the same in the page's pixels
        const engine::SpriteInfo* info = nullptr;  // null: a name the manifest lacks
        bool opaque = false;                       // every pixel fully opaque
        // The part of the picture the page holds, in the picture's units: its clear margins
        // are left off the pages (and so cost no memory, and no blending when drawn).
        SDL_FRect visible{0, 0, 0, 0};
    };
    // Never fails once a scale is in use: unknown names and missing pictures give the
    // placeholder.
    Frame frame(std::string_view sprite, int frame);

    // On the software renderer, a frame with its opacity multiplied into its pixels, to be
    // drawn unfaded: SDL blends a faded picture with an alpha channel several times slower
    // than an unfaded one, which over a whole screen (a room fading in) costs milliseconds.
    // A copy is kept while it is in use. Nothing where SDL draws faded pictures well.
    Frame faded(std::string_view sprite, int frame, Uint8 alpha);
    // Ends a frame: lets go of faded copies no longer in use.
    void endFrame();

    int missingFrames() const { return missing_; }
    // The large pictures (backdrops) made into textures now: each is made when a frame first
    // draws it and let go once no frame has drawn it for a while.
    int largePicturesHeld() const { return static_cast<int>(large_.size()); }
    int pages() const { return static_cast<int>(pages_.size()); }
    // The shared pages that hold a block of opaque white (on a GPU renderer), each with the
    // point inside it that plain-colour shapes sample: drawn from the page, they stay in the
    // run of the pictures around them.
    struct SolidPoint {
        SDL_Texture* page;
        SDL_FPoint uv;
    };
    const std::vector<SolidPoint>& solidPoints() const { return solid_; }

    // The pictures decoded for one scale, waiting to be packed (public for the workers).
    struct Picture {
        SDL_Surface* surface = nullptr;  // null: missing, shown as the placeholder
        bool opaque = false;
        SDL_Rect visible{0, 0, 0, 0};  // where surface lies in the whole picture, in pixels
    };

    // The pictures laid out on atlas pages, still in memory, ready to become textures.
    struct Placement {
        int page = -1;
        SDL_Rect place{0, 0, 0, 0};
        bool opaque = false;
        SDL_Rect visible{0, 0, 0, 0};  // as the picture's
    };
    struct PageLayout {
        int w = 0, h = 0;
        Uint32 format = 0;
        SDL_Rect solid{0, 0, 0, 0};  // a block of opaque white below the pictures, or none
    };
    struct Composed {
        std::vector<PageLayout> layouts;  // every page's
        // The pages composed in memory, or null where none could be made. On the software
        // renderer, whose textures are their pictures in memory, none is: the pictures are
        // composed straight onto the textures as they are made, so that a page is never in
        // memory twice over.
        std::vector<SDL_Surface*> pages;
        std::vector<SDL_Surface*> pictures;  // by frame, those still to be put on a texture
        bool composeOnTextures = false;
        std::vector<Placement> frames;  // every frame, then the placeholder for unknown names
        int missing = 0;
    };

  private:
    // One making of every picture for one scale, shared by its worker threads and the frame
    // that may take some of its pictures early.
    struct Build {
        double scale = 0;
        std::mutex mutex;
        std::condition_variable decoded;
        std::vector<Picture> pictures;  // by frame, until claimed or composed
        std::vector<char> done, claimed;
        bool restTaken = false;  // the workers have composed everything not claimed
        // For the first frame's: the rest waits until that frame has taken its own pictures,
        // and one thread alone decodes (the title's pictures first) until it has been shown.
        bool awaitFirst = false, firstTaken = false, firstShown = false;
        // By frame, those of the sprites the first frame was foreseen to draw (empty: none
        // foreseen, and every picture is decoded in turn); the others wait for it to be shown,
        // unless it asks for one of them (`firstWantsMore`).
        std::vector<char> foreseen;
        bool firstWantsMore = false;
        std::atomic<bool> cancelled{false};  // no one will take these pictures: stop decoding
    };
    // Pictures read ahead of the bank, waiting for it (at most one such reading at a time).
    struct Ahead {
        std::shared_ptr<Build> build;
        std::thread decoding;
        const engine::Assets* assets = nullptr;
        std::filesystem::path root;
        ~Ahead() { discard(); }
        void discard();
    };
    static Ahead& ahead();
    static std::vector<char> largeFrames(const engine::Assets& assets);
    // By frame: whether its sprite is one of `sprites`; empty when none of them is known.
    static std::vector<char> foreseenFrames(const engine::Assets& assets,
                                            const std::vector<std::string>& sprites);
    static std::shared_ptr<Build> newBuild(const engine::Assets& assets, double scale);
    // On worker threads: decode every picture the build's scale wants, in the manifest's order.
    static void decode(Build& build, const engine::Assets& assets, const AssetFiles& files,
                       const std::vector<char>& isLarge);
    void start(double scale);
    // Lets go of the making in progress, if any, and of every picture it made.
    void abandon();
    // On a worker thread, once every picture is decoded: compose those not claimed.
    Composed make(Build& build) const;
    // On the frame's thread: waits for the pictures needed and composes them; nothing when
    // the workers have already composed everything.
    std::optional<Composed> claim(Build& build, const std::vector<std::size_t>& needed) const;
    Composed compose(std::vector<Picture> pictures, const std::vector<std::size_t>& which,
                     bool withUnknown, double scale) const;
    static void freeComposed(Composed& c);
    void install(Composed c, double scale, bool adding);
    // Puts page n's pictures onto its texture t (made zeroed) and lets go of them, giving their
    // memory back to the system where `trim`.
    static bool composeOnto(SDL_Texture* t, Composed& c, std::size_t n, bool trim);
    void release();
    std::optional<std::size_t> index(std::string_view sprite, int frame) const;
    // The sprite (its place in the manifest) whose frame i is.
    std::size_t spriteOf(std::size_t i) const;
    // Makes the large picture of frame i into a texture of its own, now.
    void makeLarge(std::size_t i);
    // A w x h picture read straight into a texture of its own, where the renderer allows it:
    // an opaque one whole, one with clear parts (`opaque` false) as its `visible` part. Null
    // otherwise, with `other` the picture as read where it was read but not kept.
    SDL_Texture* readStraight(const std::string& path, int w, int h, Picture& other, bool& opaque,
                              SDL_Rect& visible);

    SDL_Renderer* renderer_;
    const engine::Assets& assets_;
    AssetFiles files_;
    std::vector<int> firstFrame_;  // by the sprite's place in the manifest: its first frame
    std::vector<Frame> frames_;    // every frame, then the placeholder for unknown names
    std::vector<SDL_Texture*> pages_;
    std::vector<SolidPoint> solid_;
    double scale_ = 0;  // the scale the pages were made for; 0 before the first
    int pageSize_ = 0;
    PageFormats formats_{};
    int frameCount_ = 0;
    bool software_ = false;
    Uint32 alphaMask_ = 0xFF000000;
    int alphaShift_ = 24;
    struct FadedCopy {
        SDL_Texture* texture;
        Uint8 alpha;
        int w, h;
        std::uint64_t lastUsed;
    };
    std::unordered_map<std::size_t, FadedCopy> faded_;
    std::uint64_t frameNumber_ = 0;
    std::shared_ptr<Build> building_;
    std::future<Composed> coming_;
    double wantedScale_ = 0;
    int wantedFor_ = 0;  // frames the wanted scale has held
    std::set<std::string, std::less<>> warnedUnknown_;
    // By frame: a picture as large as half the play area or more (a room's backdrop), made
    // only while it is drawn, on a texture of its own; most are one room's and only one room
    // is shown at a time.
    std::vector<char> isLarge_;
    struct Large {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    std::unordered_map<std::size_t, Large> large_;
    int missing_ = 0;
};

}  // namespace desktop
