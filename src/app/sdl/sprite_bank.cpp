#include "app/sdl/sprite_bank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/sdl/letterbox.h"
#include "app/sdl/picture_scale.h"
#include "app/sdl/png_file.h"
#include "app/sdl/shelf_packer.h"

namespace desktop {

namespace {

// A name the manifest does not know is drawn as a placeholder of this size, centred.
constexpr double kUnknownSpriteSize = 32;
// Pages are at most this wide and tall: every picture of a 1x window fits on one.
constexpr int kPageSize = 2048;
constexpr int kPadding = 2;
// The side of the block of opaque white on each shared page where shapes are drawn from.
constexpr int kSolidSide = 4;
// Pictures of at least this many play-area units (a backdrop) get pages of their own.
constexpr double kOwnPageArea = 480 * 800 / 2;
// Threads decoding pictures: four bring start-up close to what more would, and each thread
// holds on to memory of its own for a while.
constexpr unsigned kDecodeThreads = 4;
// A new window size must hold this many frames before the pictures are made for it, so a
// window being dragged larger does not remake them at every step.
constexpr int kSettleFrames = 6;
// A large picture is let go once it has not been drawn for this many frames (two seconds): a
// backdrop's frames come and go as it animates. Another sprite's large picture made while it
// is not drawn lets it go at once (a room left for another).
constexpr std::uint64_t kLargeKeptFrames = 60;

// Whether memory comes from glibc's allocator. A build with the address or thread sanitizer
// has the sanitizer's own: glibc's pools are never set up there, and trimming them reads
// through an arena that does not exist.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GH_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GH_SANITIZER_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(GH_SANITIZER_ALLOCATOR)
#define GH_GLIBC_ALLOCATOR 1
#endif

// Pictures are decoded on worker threads, and glibc's allocator would keep the memory of the
// large ones in those threads' pools once freed (it raises its threshold for giving memory
// straight back as large blocks come and go): with the threshold fixed, every picture-sized
// block is the system's own and goes back to it when freed. Set before any picture is read.
void keepPicturesOutOfPools() {
#if defined(GH_GLIBC_ALLOCATOR)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Gives the memory freed in every thread's pool back to the system.
void returnFreedMemory() {
#if defined(GH_GLIBC_ALLOCATOR)
    malloc_trim(0);
#endif
}

int pixels(double units, double scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// Magenta and black checks, kept blocky so no one mistakes them for art.
SDL_Surface* placeholder(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool odd = ((x * 4 / w) + (y * 4 / h)) % 2;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                odd ? 0xC8FF00FFu : 0xC8000000u;
        }
    return s;
}

// The part of a picture without its clear margins, less the pixel beside its visible part
// that filtering between pixels reaches.
SDL_Rect visibleBox(const SDL_Surface* argb) {
    const int w = argb->w, h = argb->h;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // all clear: one clear pixel stands for it
    return {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(w, x1 + 2) - std::max(0, x0 - 1),
            std::min(h, y1 + 2) - std::max(0, y0 - 1)};
}

// The picture without its clear margins (see visibleBox).
SpriteBank::Picture trimmed(SDL_Surface* argb) {
    const int w = argb->w, h = argb->h;
    const SDL_Rect keep = visibleBox(argb);
    if (keep.w == w && keep.h == h) return {argb, false, keep};
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return {argb, false, {0, 0, w, h}};
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_Rect from = keep;
    SDL_BlitSurface(argb, &from, part, nullptr);
    SDL_FreeSurface(argb);
    return {part, false, keep};
}

SpriteBank::Picture load(const std::string& path, int w, int h) {
    std::string error;
    SDL_Surface* argb = loadPng(path, error);
    if (!argb) {
        std::fprintf(stderr, "ghosthunt: cannot load %s: %s\n", path.c_str(), error.c_str());
        return {};
    }
    if (argb->w != w || argb->h != h) {
        SDL_Surface* scaled = scalePicture(argb, w, h);
        SDL_FreeSurface(argb);
        argb = scaled;
        if (!argb) return {};
    }
    const bool opaque = fullyOpaque(argb);
    return opaque ? SpriteBank::Picture{argb, true, {0, 0, w, h}} : trimmed(argb);
}

}  // namespace

PageFormats pageFormats(SDL_Renderer* renderer) {
    // What the software renderer draws into: the window's format, or for an offscreen
    // renderer the surfaces the game renders screenshots into, laid out as windows are.
    Uint32 target = SDL_PIXELFORMAT_RGB888;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer))
        target = SDL_GetWindowPixelFormat(window);
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) || bpp != 32 ||
        ((r | g | b) != 0xFFFFFF && (r | g | b) != 0xFFFFFF00))
        return {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    const Uint32 alpha = ~(r | g | b);
    return {SDL_MasksToPixelFormatEnum(32, r, g, b, alpha),
            SDL_MasksToPixelFormatEnum(32, r, g, b, 0)};
}

SpriteBank::SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets,
                       const AssetFiles& files)
    : renderer_(renderer), assets_(assets), files_(files) {
    keepPicturesOutOfPools();
    int total = 0;
    for (const engine::SpriteInfo& sprite : assets.sprites()) {
        firstFrame_.push_back(total);
        total += sprite.frames;
    }
    frameCount_ = total;
    isLarge_ = largeFrames(assets);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    pageSize_ = kPageSize;
    if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
    if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    formats_ = pageFormats(renderer);
    if (SDL_PixelFormat* f = SDL_AllocFormat(formats_.alpha)) {
        alphaMask_ = f->Amask;
        alphaShift_ = f->Ashift;
        SDL_FreeFormat(f);
    }
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The pictures for the window as it is now, made while the rest of the game starts.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
        start(Letterbox::fit(ow, oh).scale);
    }
}

SpriteBank::~SpriteBank() {
    abandon();
    release();
}

void SpriteBank::abandon() {
    // Its workers stop decoding, and the rest no longer waits for a first frame.
    if (building_) {
        {
            const std::lock_guard<std::mutex> lock(building_->mutex);
            building_->cancelled = true;
        }
        building_->decoded.notify_all();
    }
    if (coming_.valid()) {
        Composed c = coming_.get();
        freeComposed(c);
    }
    if (building_)
        for (Picture& p : building_->pictures) SDL_FreeSurface(p.surface);
    building_.reset();
}

std::vector<char> SpriteBank::largeFrames(const engine::Assets& assets) {
    std::vector<char> large;
    for (const engine::SpriteInfo& sprite : assets.sprites())
        for (int k = 0; k < sprite.frames; ++k)
            large.push_back(double(sprite.width) * sprite.height >= kOwnPageArea);
    return large;
}

std::shared_ptr<SpriteBank::Build> SpriteBank::newBuild(const engine::Assets& assets,
                                                        double scale) {
    auto build = std::make_shared<Build>();
    build->scale = scale;
    std::size_t n = 0;
    for (const engine::SpriteInfo& sprite : assets.sprites()) n += std::size_t(sprite.frames);
    build->pictures.assign(n, Picture{});
    build->done.assign(n, 0);
    build->claimed.assign(n, 0);
    return build;
}

SpriteBank::Ahead& SpriteBank::ahead() {
    static Ahead reading;
    return reading;
}

void SpriteBank::Ahead::discard() {
    if (!build) return;
    {
        const std::lock_guard<std::mutex> lock(build->mutex);
        build->cancelled = true;
    }
    build->decoded.notify_all();  // helpers waiting for the first frame give up too
    if (decoding.joinable()) decoding.join();
    for (Picture& p : build->pictures) SDL_FreeSurface(p.surface);
    build.reset();
}

void SpriteBank::readAhead(const engine::Assets& assets, const AssetFiles& files, double scale,
                           std::function<std::vector<std::string>()> firstFrame) {
    keepPicturesOutOfPools();
    Ahead& a = ahead();
    a.discard();
    a.build = newBuild(assets, scale);
    a.build->awaitFirst = true;  // read for the first bank's first frame
    a.assets = &assets;
    a.root = files.root();
    a.decoding = std::thread([build = a.build, &assets, files, firstFrame = std::move(firstFrame)] {
        if (firstFrame) build->foreseen = foreseenFrames(assets, firstFrame());
        decode(*build, assets, files, largeFrames(assets));
    });
}

std::vector<char> SpriteBank::foreseenFrames(const engine::Assets& assets,
                                             const std::vector<std::string>& sprites) {
    std::vector<char> foreseen;
    bool any = false;
    for (const engine::SpriteInfo& sprite : assets.sprites()) {
        const bool drawn = std::find(sprites.begin(), sprites.end(), sprite.name) != sprites.end();
        any = any || drawn;
        foreseen.insert(foreseen.end(), std::size_t(sprite.frames), drawn ? 1 : 0);
    }
    if (!any) foreseen.clear();  // nothing known foreseen: no picture waits
    return foreseen;
}

void SpriteBank::start(double scale) {
    // Pictures read ahead for this scale are taken up; read for another, they are let go.
    std::shared_ptr<Build> build;
    auto decoding = std::make_shared<std::thread>();
    Ahead& a = ahead();
    if (a.build && a.build->scale == scale && a.assets == &assets_ && a.root == files_.root()) {
        build = std::move(a.build);
        *decoding = std::move(a.decoding);
    } else {
        a.discard();
        build = newBuild(assets_, scale);
    }
    {
        const std::lock_guard<std::mutex> lock(build->mutex);
        build->awaitFirst = scale_ == 0;
    }
    build->decoded.notify_all();
    building_ = build;
    coming_ = std::async(std::launch::async, [this, build, decoding] {
        if (decoding->joinable())
            decoding->join();
        else
            decode(*build, assets_, files_, isLarge_);
        return make(*build);
    });
}

void SpriteBank::release() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    pages_.clear();
    solid_.clear();
    for (auto& [i, picture] : large_) {
        SDL_DestroyTexture(picture.texture);
        if (i < frames_.size()) frames_[i].texture = nullptr;
    }
    large_.clear();
    for (auto& [i, copy] : faded_) SDL_DestroyTexture(copy.texture);
    faded_.clear();
}

SpriteBank::Frame SpriteBank::faded(std::string_view sprite, int frame, Uint8 alpha) {
    if (!software_) return {};
    const auto i = index(sprite, frame);
    if (!i || *i >= frames_.size() || !frames_[*i].texture) return {};
    const Frame& f = frames_[*i];
    auto it = faded_.find(*i);
    if (it == faded_.end()) {
        int pw = 0, ph = 0;
        SDL_QueryTexture(f.texture, nullptr, nullptr, &pw, &ph);
        const int w = static_cast<int>(std::lround(f.uv.w * pw));
        const int h = static_cast<int>(std::lround(f.uv.h * ph));
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, formats_.alpha, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t) return {};
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = faded_.emplace(*i, FadedCopy{t, 0, w, h, 0}).first;
    }
    FadedCopy& copy = it->second;
    copy.lastUsed = frameNumber_;
    if (copy.alpha != alpha) {
        int pw = 0, ph = 0;
        SDL_QueryTexture(f.texture, nullptr, nullptr, &pw, &ph);
        const SDL_Rect from{static_cast<int>(std::lround(f.uv.x * pw)),
                            static_cast<int>(std::lround(f.uv.y * ph)), copy.w, copy.h};
        void* src = nullptr;
        void* dst = nullptr;
        int srcPitch = 0, dstPitch = 0;
        if (SDL_LockTexture(f.texture, &from, &src, &srcPitch) != 0) return {};
        if (SDL_LockTexture(copy.texture, nullptr, &dst, &dstPitch) != 0) {
            SDL_UnlockTexture(f.texture);
            return {};
        }
        // The picture's own opacity times the fade, as SDL's modulated blend would take it.
        Uint32 faded[256];
        for (Uint32 a = 0; a < 256; ++a) faded[a] = ((a * alpha + 127) / 255) << alphaShift_;
        const Uint32 colour = ~alphaMask_;
        for (int y = 0; y < copy.h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src) +
                                                             std::ptrdiff_t(y) * srcPitch);
            auto* out =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst) + std::ptrdiff_t(y) * dstPitch);
            for (int x = 0; x < copy.w; ++x)
                out[x] = (in[x] & colour) | faded[(in[x] & alphaMask_) >> alphaShift_];
        }
        SDL_UnlockTexture(copy.texture);
        SDL_UnlockTexture(f.texture);
        copy.alpha = alpha;
    }
    return {copy.texture, {0, 0, 1, 1}, {0, 0, copy.w, copy.h}, f.info, false, f.visible};
}

void SpriteBank::endFrame() {
    ++frameNumber_;
    // A large picture no longer drawn belongs to a room no longer shown.
    for (auto it = large_.begin(); it != large_.end();)
        if (frameNumber_ - it->second.lastUsed > kLargeKeptFrames) {
            if (it->first < frames_.size()) frames_[it->first].texture = nullptr;
            SDL_DestroyTexture(it->second.texture);
            it = large_.erase(it);
        } else {
            ++it;
        }
    // A fade is over once its copy has gone unused for a second.
    for (auto it = faded_.begin(); it != faded_.end();)
        if (frameNumber_ - it->second.lastUsed > 30) {
            SDL_DestroyTexture(it->second.texture);
            it = faded_.erase(it);
        } else {
            ++it;
        }
}

void SpriteBank::decode(Build& build, const engine::Assets& assets, const AssetFiles& files,
                        const std::vector<char>& isLarge) {
    const double scale = build.scale;
    struct Job {
        const engine::SpriteInfo* sprite;
        int frame;
    };
    std::vector<Job> jobs;
    for (const engine::SpriteInfo& sprite : assets.sprites())
        for (int k = 0; k < sprite.frames; ++k) jobs.push_back({&sprite, k});
    // In the manifest's order, which lists the title's pictures first.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size() && !build.cancelled; i = next++) {
            if (!build.foreseen.empty() && !build.foreseen[i]) {
                std::unique_lock<std::mutex> lock(build.mutex);
                build.decoded.wait(lock, [&] {
                    return !build.awaitFirst || build.firstShown || build.firstWantsMore ||
                           build.cancelled.load();
                });
            }
            const Job& job = jobs[i];
            Picture p;
            if (isLarge[i]) {
                // Made when drawn.
            } else if (auto path = files.spriteFrameFor(*job.sprite, job.frame, scale))
                p = load(path->string(), pixels(job.sprite->width, scale),
                         pixels(job.sprite->height, scale));
            else
                std::fprintf(stderr, "ghosthunt: warning: no picture for sprite %s frame %d\n",
                             job.sprite->name.c_str(), job.frame);
            {
                const std::lock_guard<std::mutex> lock(build.mutex);
                build.pictures[i] = p;
                build.done[i] = 1;
            }
            build.decoded.notify_all();
        }
    };
    // For a first frame, one thread alone until that frame has been shown (its pictures are
    // the first decoded, in the manifest's order): the window is starting and the frame being
    // drawn meanwhile, and more threads decoding would slow them more than they hasten it.
    auto helper = [&] {
        {
            std::unique_lock<std::mutex> lock(build.mutex);
            build.decoded.wait(lock, [&] {
                return !build.awaitFirst || build.firstShown || build.cancelled.load();
            });
        }
        work();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min(cores, kDecodeThreads); ++i) helpers.emplace_back(helper);
    work();
    for (std::thread& t : helpers) t.join();
}

SpriteBank::Composed SpriteBank::make(Build& build) const {
    const double scale = build.scale;
    // Whatever the first frame did not take goes on pages of its own.
    std::vector<Picture> rest(build.pictures.size());
    std::vector<std::size_t> which;
    {
        std::unique_lock<std::mutex> lock(build.mutex);
        build.decoded.wait(
            lock, [&] { return !build.awaitFirst || build.firstTaken || build.cancelled.load(); });
        build.restTaken = true;
        if (build.cancelled) return {};  // the bank is going: its pictures are let go with it
        for (std::size_t i = 0; i < build.pictures.size(); ++i)
            if (!build.claimed[i]) {
                rest[i] = build.pictures[i];
                build.pictures[i] = {};
                which.push_back(i);
            }
    }
    build.decoded.notify_all();
    return compose(std::move(rest), which, true, scale);
}

std::optional<SpriteBank::Composed> SpriteBank::claim(
    Build& build, const std::vector<std::size_t>& needed) const {
    std::unique_lock<std::mutex> lock(build.mutex);
    const auto allDone = [&] {
        return std::all_of(needed.begin(), needed.end(),
                           [&](std::size_t i) { return build.done[i] != 0; });
    };
    if (!allDone()) {  // one it was not foreseen to draw, maybe: decoding goes on for it
        build.firstWantsMore = true;
        build.decoded.notify_all();
    }
    build.decoded.wait(lock, [&] { return build.restTaken || allDone(); });
    if (build.restTaken) return std::nullopt;
    build.firstTaken = true;
    std::vector<Picture> mine(build.pictures.size());
    for (std::size_t i : needed) {
        build.claimed[i] = 1;
        mine[i] = build.pictures[i];
        build.pictures[i] = {};
    }
    lock.unlock();
    build.decoded.notify_all();  // the rest may go on pages now
    return compose(std::move(mine), needed, false, build.scale);
}

SpriteBank::Composed SpriteBank::compose(std::vector<Picture> pictures,
                                         const std::vector<std::size_t>& which, bool withUnknown,
                                         double scale) const {
    Composed out;
    out.frames.assign(pictures.size() + 1, Placement{});
    out.pictures.assign(out.frames.size(), nullptr);
    out.composeOnTextures = software_;
    // The placeholders, at the size each is drawn.
    std::vector<char> wanted(pictures.size() + 1, 0);
    for (std::size_t i : which) wanted[i] = 1;
    for (std::size_t s = 0; s < assets_.sprites().size(); ++s) {
        const engine::SpriteInfo& sprite = assets_.sprites()[s];
        for (int k = 0; k < sprite.frames; ++k) {
            const std::size_t i = std::size_t(firstFrame_[s] + k);
            if (wanted[i] && !pictures[i].surface && !isLarge_[i]) {
                ++out.missing;
                const int w = pixels(sprite.width, scale), h = pixels(sprite.height, scale);
                pictures[i] = {placeholder(w, h), false, {0, 0, w, h}};
            }
        }
    }
    const int unknownSize = pixels(kUnknownSpriteSize, scale);
    pictures.push_back({withUnknown ? placeholder(unknownSize, unknownSize) : nullptr,
                        false,
                        {0, 0, unknownSize, unknownSize}});

    // Opaque pictures on pages without an alpha channel, the rest on pages with one: SDL's
    // software renderer fades an opaque picture (a backdrop coming in) several times faster.
    for (const bool opaque : {false, true}) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].surface && pictures[i].opaque == opaque) order.push_back(i);
        if (order.empty()) continue;
        // A picture as large as half the play area (a backdrop) has a page of its own, of
        // its own size; the rest share pages as wide as makes them about square, so no page is
        // mostly empty (a page's every pixel is made, zeroed and uploaded).
        auto large = [&](std::size_t i) {
            const SDL_Surface* p = pictures[i].surface;
            return double(p->w) * p->h >= kOwnPageArea * scale * scale;
        };
        std::stable_partition(order.begin(), order.end(), large);
        // Tallest first: the shelves then waste little.
        const auto shared = std::find_if_not(order.begin(), order.end(), large);
        std::stable_sort(shared, order.end(), [&](std::size_t a, std::size_t b) {
            return pictures[a].surface->h > pictures[b].surface->h;
        });
        double area = 0;
        int widest = 1;
        for (auto it = shared; it != order.end(); ++it) {
            const SDL_Surface* p = pictures[*it].surface;
            area += double(p->w + kPadding) * (p->h + kPadding);
            widest = std::max(widest, p->w + kPadding);
        }
        std::vector<SDL_Point> sizes;  // of the pages, as they fill
        for (auto it = order.begin(); it != shared; ++it) {
            const SDL_Surface* p = pictures[*it].surface;
            if (p->w > pageSize_ || p->h > pageSize_) continue;
            out.frames[*it] = {
                static_cast<int>(out.pages.size() + sizes.size()), {0, 0, p->w, p->h}, opaque};
            sizes.push_back({p->w, p->h});
        }
        const int firstShared = static_cast<int>(out.pages.size() + sizes.size());
        std::vector<int> heights;
        // Packs the shared pictures on pages of a width; returns the pixels the pages take.
        auto pack = [&](int width, bool keep) {
            heights.clear();
            ShelfPacker packer(width, pageSize_, kPadding);
            bool any = false;
            for (auto it = shared; it != order.end(); ++it) {
                SDL_Surface* s = pictures[*it].surface;
                if (s->w + kPadding > width || s->h + kPadding > pageSize_) continue;
                auto r = packer.place(s->w, s->h);
                if (!r) {
                    heights.push_back(packer.usedHeight());
                    packer.reset();
                    r = packer.place(s->w, s->h);
                }
                if (keep)
                    out.frames[*it] = {firstShared + static_cast<int>(heights.size()), *r, opaque};
                any = true;
            }
            if (any) heights.push_back(packer.usedHeight());
            double pixels = 0;
            for (int h : heights) pixels += double(width) * (h + kPadding);
            return pixels;
        };
        // Every page's pixel is made, zeroed and uploaded: of a few widths about the square
        // root of the pictures' area, the one whose shelves waste least.
        const int narrowest = std::min(widest + kPadding, pageSize_);
        int width = std::clamp(static_cast<int>(std::ceil(std::sqrt(area * 1.1))) + kPadding,
                               narrowest, pageSize_);
        // (Fewer pages first: sprites of one page go to SDL together.)
        double least = pack(width, false);
        std::size_t fewest = heights.size();
        for (double f = 0.6; f <= 2.0; f += 0.05) {
            const int w = std::clamp(static_cast<int>(std::sqrt(area) * f), narrowest, pageSize_);
            const double used = pack(w, false);
            if (heights.size() < fewest || (heights.size() == fewest && used < least))
                least = used, width = w, fewest = heights.size();
        }
        pack(width, true);
        // On a GPU renderer each shared page ends in a block of white, clear of the pictures
        // by the padding, for the shapes.
        const int solidRows = software_ ? 0 : kSolidSide + kPadding;
        for (int h : heights) sizes.push_back({width, h + kPadding + solidRows});
        for (const SDL_Point size : sizes) {
            PageLayout layout{size.x, std::max(1, size.y),
                              opaque ? formats_.opaque : formats_.alpha};
            if (solidRows > 0 && static_cast<int>(out.layouts.size()) >= firstShared)
                layout.solid = {kPadding, layout.h - solidRows, kSolidSide, kSolidSide};
            out.layouts.push_back(layout);
            // Made zeroed: the gaps between pictures stay clear.
            SDL_Surface* page =
                out.composeOnTextures
                    ? nullptr
                    : SDL_CreateRGBSurfaceWithFormat(0, layout.w, layout.h, 32, layout.format);
            if (page && layout.solid.w > 0)
                SDL_FillRect(page, &layout.solid, SDL_MapRGBA(page->format, 255, 255, 255, 255));
            out.pages.push_back(page);
        }
        // Page by page, each picture let go once on its page, and the small ones' memory given
        // back after each page: otherwise the pictures stay in memory beside the pages until
        // all are made (a new page's pixels take memory only as they are written).
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return out.frames[a].page < out.frames[b].page;
        });
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            Placement& p = out.frames[i];
            p.visible = pictures[i].visible;
            if (p.page >= 0 && out.composeOnTextures) {
                out.pictures[i] = pictures[i].surface;  // for its texture
                pictures[i].surface = nullptr;
            } else if (p.page >= 0 && out.pages[std::size_t(p.page)]) {
                SDL_SetSurfaceBlendMode(pictures[i].surface, SDL_BLENDMODE_NONE);
                SDL_Rect at = p.place;
                SDL_BlitSurface(pictures[i].surface, nullptr, out.pages[std::size_t(p.page)], &at);
                SDL_FreeSurface(pictures[i].surface);  // on the page now
                pictures[i].surface = nullptr;
            }
            if (!out.composeOnTextures &&
                (k + 1 == order.size() || out.frames[order[k + 1]].page != p.page))
                returnFreedMemory();
        }
    }
    for (Picture& p : pictures) SDL_FreeSurface(p.surface);
    return out;
}

void SpriteBank::freeComposed(Composed& c) {
    for (SDL_Surface* s : c.pages) SDL_FreeSurface(s);
    c.pages.clear();
    for (SDL_Surface* s : c.pictures) SDL_FreeSurface(s);
    c.pictures.clear();
}

bool SpriteBank::composeOnto(SDL_Texture* t, Composed& c, std::size_t n, bool trim) {
    const PageLayout& layout = c.layouts[n];
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, layout.w, layout.h, 32, pitch, layout.format);
    for (std::size_t i = 0; page && i < c.frames.size(); ++i)
        if (c.frames[i].page == static_cast<int>(n) && c.pictures[i]) {
            SDL_SetSurfaceBlendMode(c.pictures[i], SDL_BLENDMODE_NONE);
            SDL_Rect at = c.frames[i].place;
            SDL_BlitSurface(c.pictures[i], nullptr, page, &at);
            SDL_FreeSurface(c.pictures[i]);  // on the page now
            c.pictures[i] = nullptr;
        }
    SDL_FreeSurface(page);  // only the description: the pixels are the texture's
    SDL_UnlockTexture(t);
    if (trim) returnFreedMemory();
    return page != nullptr;
}

void SpriteBank::install(Composed c, double scale, bool adding) {
    // The first frame's own pictures wait for nothing more: the memory they leave is given
    // back with the rest's, once those come (giving it back stops every thread of the game).
    const bool first = scale_ == 0 && coming_.valid();
    if (!adding) {
        release();
        frames_.assign(c.frames.size(), Frame{});
        for (std::size_t s = 0; s < assets_.sprites().size(); ++s)
            for (int k = 0; k < assets_.sprites()[s].frames; ++k)
                frames_[std::size_t(firstFrame_[s] + k)].info = &assets_.sprites()[s];
        missing_ = 0;
    }
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Point> sizes;
    for (std::size_t n = 0; n < c.layouts.size(); ++n) {
        const PageLayout& layout = c.layouts[n];
        SDL_Surface*& page = c.pages[n];
        SDL_Texture* t = nullptr;
        sizes.push_back({layout.w, layout.h});
        if (page || c.composeOnTextures) {
            // On the software renderer a streaming texture is its picture in memory, open to
            // reading: the faded copies are made from it.
            t = SDL_CreateTexture(
                renderer_, layout.format,
                software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, layout.w,
                layout.h);
            if (t && page) SDL_UpdateTexture(t, nullptr, page->pixels, page->pitch);
            if (t && !page && !composeOnto(t, c, n, !first)) {
                SDL_DestroyTexture(t);
                t = nullptr;
            }
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                pages_.push_back(t);
                if (page && layout.solid.w > 0)
                    solid_.push_back(
                        {t,
                         {(layout.solid.x + layout.solid.w / 2.0f) / float(layout.w),
                          (layout.solid.y + layout.solid.h / 2.0f) / float(layout.h)}});
            } else {
                std::fprintf(stderr, "ghosthunt: cannot make an atlas page: %s\n", SDL_GetError());
            }
            // A texture now: its picture goes at once, so the pages are never all in memory
            // twice over.
            SDL_FreeSurface(page);
            page = nullptr;
        }
        textures.push_back(t);
    }
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const Placement& p = c.frames[i];
        if (p.page < 0 || !textures[std::size_t(p.page)]) continue;
        const SDL_Point size = sizes[std::size_t(p.page)];
        const float pw = float(size.x), ph = float(size.y);
        frames_[i].texture = textures[std::size_t(p.page)];
        frames_[i].uv = {float(p.place.x) / pw, float(p.place.y) / ph, float(p.place.w) / pw,
                         float(p.place.h) / ph};
        frames_[i].place = p.place;
        frames_[i].opaque = p.opaque;
        frames_[i].visible = {float(p.visible.x / scale), float(p.visible.y / scale),
                              float(p.visible.w / scale), float(p.visible.h / scale)};
    }
    missing_ += c.missing;
    freeComposed(c);
    scale_ = scale;
    // The decoded pictures are gone; give their memory back rather than keep it for nothing.
    if (!first) returnFreedMemory();
}

void SpriteBank::prepare(const std::vector<engine::DrawOp>& ops, double scale) {
    auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    const bool firstFrame = scale_ == 0;
    if (firstFrame) {  // the first frame: it cannot be drawn without its own pictures
        if (!building_ || !same(building_->scale, scale)) {
            abandon();
            start(scale);
        }
        // Only what this frame draws (every frame of those sprites, for their animation);
        // the rest follows when it is ready.
        std::vector<std::size_t> needed;
        for (const engine::DrawOp& op : ops)
            if (op.kind == engine::DrawOp::Kind::Sprite)
                if (const engine::SpriteInfo* info = assets_.sprite(op.sprite))
                    for (int k = 0; k < info->frames; ++k)
                        if (const std::size_t i = *index(op.sprite, k); !isLarge_[i])
                            needed.push_back(i);
        std::sort(needed.begin(), needed.end());
        needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
        if (auto first = claim(*building_, needed)) {
            install(std::move(*first), scale, false);
        } else {  // everything was ready already
            install(coming_.get(), scale, false);
            building_.reset();
        }
    }
    // The first frame has been shown: every thread may decode the rest now.
    if (!firstFrame && building_ && building_->awaitFirst) {
        {
            const std::lock_guard<std::mutex> lock(building_->mutex);
            building_->firstShown = true;
        }
        building_->decoded.notify_all();
    }
    // The rest, once ready, from the frame after the first: the first is shown sooner.
    if (coming_.valid() && !firstFrame) {
        // A picture this frame draws that is not made yet is waited for: never drawn missing.
        bool lacking = false;
        for (const engine::DrawOp& op : ops)
            if (op.kind == engine::DrawOp::Kind::Sprite && !frame(op.sprite, op.frame).texture)
                if (const auto i = index(op.sprite, op.frame); i && !isLarge_[*i]) lacking = true;
        const bool sameScale = building_ && same(building_->scale, scale_);
        if ((lacking && sameScale) ||
            coming_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Composed c = coming_.get();
            const bool adding = building_ && building_->scale == scale_;
            if (adding || same(building_ ? building_->scale : 0, scale))
                install(std::move(c), building_->scale, adding);
            else
                freeComposed(c);
            building_.reset();
        }
    }
    // The large pictures this frame draws, made now where they are not yet. Those of other
    // sprites that this frame does not draw go first, so two rooms are never held at once.
    std::vector<std::size_t> wantedLarge;
    for (const engine::DrawOp& op : ops)
        if (op.kind == engine::DrawOp::Kind::Sprite)
            if (const auto i = index(op.sprite, op.frame);
                i && isLarge_[*i] && *i < frames_.size()) {
                wantedLarge.push_back(*i);
                if (auto it = large_.find(*i); it != large_.end())
                    it->second.lastUsed = frameNumber_;
            }
    for (std::size_t i : wantedLarge) {
        if (frames_[i].texture) continue;
        for (auto it = large_.begin(); it != large_.end();)
            if (it->second.lastUsed != frameNumber_ && spriteOf(it->first) != spriteOf(i)) {
                if (it->first < frames_.size()) frames_[it->first].texture = nullptr;
                SDL_DestroyTexture(it->second.texture);
                it = large_.erase(it);
            } else {
                ++it;
            }
        makeLarge(i);
    }
    if (same(scale, scale_) || coming_.valid()) {
        wantedFor_ = 0;
        return;
    }
    if (!same(scale, wantedScale_)) {
        wantedScale_ = scale;
        wantedFor_ = 0;
    }
    if (++wantedFor_ >= kSettleFrames) {  // settled at a new size: its pictures, made aside
        wantedFor_ = 0;
        start(scale);
        // Nothing is claimed from this one: all of it replaces the pages when ready.
    }
}

std::size_t SpriteBank::spriteOf(std::size_t i) const {
    return std::size_t(std::upper_bound(firstFrame_.begin(), firstFrame_.end(), int(i)) -
                       firstFrame_.begin() - 1);
}

void SpriteBank::makeLarge(std::size_t i) {
    const std::size_t s = spriteOf(i);
    const engine::SpriteInfo& sprite = assets_.sprites()[s];
    const int k = static_cast<int>(i) - firstFrame_[s];
    const int w = pixels(sprite.width, scale_), h = pixels(sprite.height, scale_);
    Picture p;
    if (auto path = files_.spriteFrameFor(sprite, k, scale_)) {
        bool opaque = false;
        SDL_Rect seen{0, 0, w, h};
        if (SDL_Texture* t = readStraight(path->string(), w, h, p, opaque, seen)) {
            frames_[i].texture = t;
            frames_[i].uv = {0, 0, 1, 1};
            frames_[i].place = {0, 0, seen.w, seen.h};
            frames_[i].opaque = opaque;
            frames_[i].visible = {float(seen.x / scale_), float(seen.y / scale_),
                                  float(seen.w / scale_), float(seen.h / scale_)};
            large_[i] = {t, frameNumber_};
            return;
        }
        if (!p.surface) p = load(path->string(), w, h);
    }
    if (!p.surface) {
        std::fprintf(stderr, "ghosthunt: warning: no picture for sprite %s frame %d\n",
                     sprite.name.c_str(), k);
        ++missing_;
        p = {placeholder(w, h), false, {0, 0, w, h}};
        if (!p.surface) return;
    }
    // Decoded pictures are ARGB8888; where the page's format lays its colours out the same
    // (with alpha, or with the alpha byte unused for an opaque one) the picture goes to its
    // texture as it is, without a converted copy beside it (a backdrop's 1.5 MB at 1x).
    const Uint32 format = p.opaque ? formats_.opaque : formats_.alpha;
    const bool asItIs =
        format == SDL_PIXELFORMAT_ARGB8888 || (p.opaque && format == SDL_PIXELFORMAT_RGB888);
    SDL_Surface* page = asItIs ? p.surface : SDL_ConvertSurfaceFormat(p.surface, format, 0);
    if (!asItIs) SDL_FreeSurface(p.surface);
    if (!page) return;
    SDL_Texture* t = SDL_CreateTexture(
        renderer_, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        page->w, page->h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, page->pixels, page->pitch);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        frames_[i].texture = t;
        frames_[i].uv = {0, 0, 1, 1};
        frames_[i].place = {0, 0, page->w, page->h};
        frames_[i].opaque = p.opaque;
        frames_[i].visible = {float(p.visible.x / scale_), float(p.visible.y / scale_),
                              float(p.visible.w / scale_), float(p.visible.h / scale_)};
        large_[i] = {t, frameNumber_};
    } else {
        std::fprintf(stderr, "ghosthunt: cannot make a picture's texture: %s\n", SDL_GetError());
    }
    SDL_FreeSurface(page);  // a texture now
}

SDL_Texture* SpriteBank::readStraight(const std::string& path, int w, int h, Picture& other,
                                      bool& opaque, SDL_Rect& visible) {
    // On the software renderer a streaming texture's pixels are its own memory: a picture of
    // the size drawn is read straight into them, with no copy of it beside the texture. The
    // pages lay out their colours as the file is read, an opaque picture's (a room's) on one
    // without an alpha channel, one with clear parts (a veil) on one with it.
    if (!software_) return nullptr;
    PngReader reader(path);
    if (!reader.ok() || reader.width() != w || reader.height() != h) return nullptr;
    const bool veil = reader.hasAlpha();
    const Uint32 format = veil ? formats_.alpha : formats_.opaque;
    if (format != (veil ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_Texture* made = nullptr;
    SDL_Surface* read =
        reader.readInto(pixels, pitch)
            ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    opaque = read && fullyOpaque(read);
    visible = {0, 0, w, h};
    if (read && opaque != veil) {
        if (!opaque) visible = visibleBox(read);
        if (opaque || (visible.w == w && visible.h == h)) {
            made = t;
        } else if ((made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING,
                                             visible.w, visible.h))) {
            // A veil with clear margins: the part of it that shows, on a texture of its size.
            void* part = nullptr;
            int partPitch = 0;
            if (SDL_LockTexture(made, nullptr, &part, &partPitch) == 0) {
                for (int y = 0; y < visible.h; ++y)
                    std::memcpy(static_cast<Uint8*>(part) + std::ptrdiff_t(y) * partPitch,
                                static_cast<const Uint8*>(pixels) +
                                    std::ptrdiff_t(y + visible.y) * pitch +
                                    std::ptrdiff_t(visible.x) * 4,
                                std::size_t(visible.w) * 4);
                SDL_UnlockTexture(made);
            } else {
                SDL_DestroyTexture(made);
                made = nullptr;
            }
        }
    } else if (read) {
        // Not what the file promised (opaque with an alpha channel, or the other way round):
        // its own copy, made as any other picture (trimming lets go of the picture it was
        // given unless kept whole).
        SDL_Surface* copy = SDL_DuplicateSurface(read);
        if (copy) other = opaque ? Picture{copy, true, {0, 0, w, h}} : trimmed(copy);
    }
    SDL_FreeSurface(read);  // only the description: the pixels are the texture's
    SDL_UnlockTexture(t);
    if (made != t) SDL_DestroyTexture(t);
    if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

std::optional<std::size_t> SpriteBank::index(std::string_view sprite, int frame) const {
    const engine::SpriteInfo* info = assets_.sprite(sprite);
    if (!info || info->frames <= 0) return std::nullopt;
    const std::size_t s = static_cast<std::size_t>(info - assets_.sprites().data());
    const int n = info->frames;
    return std::size_t(firstFrame_[s] + ((frame % n) + n) % n);
}

SpriteBank::Frame SpriteBank::frame(std::string_view sprite, int frame) {
    const engine::SpriteInfo* info = assets_.sprite(sprite);
    if (!info) {
        if (warnedUnknown_.find(sprite) == warnedUnknown_.end()) {
            warnedUnknown_.emplace(sprite);
            std::fprintf(stderr,
                         "ghosthunt: warning: the game draws sprite '%.*s', which the "
                         "manifest does not list\n",
                         static_cast<int>(sprite.size()), sprite.data());
        }
        return frames_.empty() ? Frame{} : frames_.back();
    }
    const auto i = index(sprite, frame);
    if (!i || *i >= frames_.size()) return {};
    return frames_[*i];
}

}  // namespace desktop
