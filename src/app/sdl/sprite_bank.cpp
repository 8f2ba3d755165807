#include "app/sdl/sprite_bank.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <thread>

#include "app/sdl/letterbox.h"
#include "app/sdl/picture_scale.h"
#include "app/sdl/shelf_packer.h"

namespace desktop {

namespace {

// A name the manifest does not know is drawn as a placeholder of this size, centred.
constexpr double kUnknownSpriteSize = 32;
// Pages are at most this wide and tall: every picture of a 1x window fits on one.
constexpr int kPageSize = 4096;
constexpr int kPadding = 2;
// A new window size must hold this many frames before the pictures are made for it, so a
// window being dragged larger does not remake them at every step.
constexpr int kSettleFrames = 6;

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

SpriteBank::Picture load(const std::string& path, int w, int h) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        std::fprintf(stderr, "ghosthunt: cannot load %s: %s\n", path.c_str(), IMG_GetError());
        return {};
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return {};
    if (argb->w != w || argb->h != h) {
        SDL_Surface* scaled = scalePicture(argb, w, h);
        SDL_FreeSurface(argb);
        argb = scaled;
        if (!argb) return {};
    }
    return {argb, fullyOpaque(argb)};
}

}  // namespace

PageFormats pageFormats(SDL_Renderer* renderer) {
    // What the software renderer draws into: the window's format, or for an offscreen
    // renderer the RGBA32 surfaces the game renders screenshots into.
    Uint32 target = SDL_PIXELFORMAT_RGBA32;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) target = SDL_GetWindowPixelFormat(window);
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) || bpp != 32 ||
        ((r | g | b) != 0xFFFFFF && (r | g | b) != 0xFFFFFF00))
        return {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    const Uint32 alpha = ~(r | g | b);
    return {SDL_MasksToPixelFormatEnum(32, r, g, b, alpha), SDL_MasksToPixelFormatEnum(32, r, g, b, 0)};
}

SpriteBank::SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets,
                       const AssetFiles& files)
    : renderer_(renderer), assets_(assets), files_(files) {
    int total = 0;
    for (const engine::SpriteInfo& sprite : assets.sprites()) {
        firstFrame_.push_back(total);
        total += sprite.frames;
    }
    // The pictures for the window as it is now, made while the rest of the game starts.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
        comingScale_ = Letterbox::fit(ow, oh).scale;
        coming_ = std::async(std::launch::async, [this, s = comingScale_] { return decode(s); });
    }
}

SpriteBank::~SpriteBank() {
    if (coming_.valid())
        for (Picture& p : coming_.get()) SDL_FreeSurface(p.surface);
    release();
}

void SpriteBank::release() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    pages_.clear();
}

std::vector<SpriteBank::Picture> SpriteBank::decode(double scale) const {
    struct Job {
        const engine::SpriteInfo* sprite;
        int frame;
    };
    std::vector<Job> jobs;
    for (const engine::SpriteInfo& sprite : assets_.sprites())
        for (int k = 0; k < sprite.frames; ++k) jobs.push_back({&sprite, k});
    std::vector<Picture> out(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            if (auto path = files_.spriteFrameFor(*job.sprite, job.frame, scale))
                out[i] = load(path->string(), pixels(job.sprite->width, scale),
                              pixels(job.sprite->height, scale));
            else
                std::fprintf(stderr, "ghosthunt: warning: no picture for sprite %s frame %d\n",
                             job.sprite->name.c_str(), job.frame);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min(cores, 8u); ++i) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return out;
}

void SpriteBank::pack(std::vector<Picture> pictures, double scale) {
    release();
    frames_.assign(pictures.size() + 1, Frame{});
    // The placeholders, at the size each is drawn.
    missing_ = 0;
    for (std::size_t s = 0; s < assets_.sprites().size(); ++s) {
        const engine::SpriteInfo& sprite = assets_.sprites()[s];
        for (int k = 0; k < sprite.frames; ++k) {
            const std::size_t i = std::size_t(firstFrame_[s] + k);
            frames_[i].info = &sprite;
            if (!pictures[i].surface) {
                ++missing_;
                pictures[i] = {
                    placeholder(pixels(sprite.width, scale), pixels(sprite.height, scale)), false};
            }
        }
    }
    const int unknownSize = pixels(kUnknownSpriteSize, scale);
    pictures.push_back({placeholder(unknownSize, unknownSize), false});

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int pageSize = kPageSize;
    if (info.max_texture_width > 0) pageSize = std::min(pageSize, info.max_texture_width);
    if (info.max_texture_height > 0) pageSize = std::min(pageSize, info.max_texture_height);
    const PageFormats formats = pageFormats(renderer_);

    // Opaque pictures on pages without an alpha channel, the rest on pages with one: SDL's
    // software renderer fades an opaque picture (a backdrop coming in) several times faster.
    for (const bool opaque : {false, true}) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].surface && pictures[i].opaque == opaque) order.push_back(i);
        // Tallest first: the shelves then waste little.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return pictures[a].surface->h > pictures[b].surface->h;
        });
        std::vector<SDL_Rect> place(pictures.size());
        std::vector<int> pageOf(pictures.size(), -1);
        std::vector<int> pageHeights;
        ShelfPacker packer(pageSize, pageSize, kPadding);
        for (std::size_t i : order) {
            SDL_Surface* s = pictures[i].surface;
            if (s->w + kPadding > pageSize || s->h + kPadding > pageSize) continue;
            auto r = packer.place(s->w, s->h);
            if (!r) {
                pageHeights.push_back(packer.usedHeight());
                packer.reset();
                r = packer.place(s->w, s->h);
            }
            place[i] = *r;
            pageOf[i] = static_cast<int>(pageHeights.size());
        }
        if (order.empty()) continue;
        pageHeights.push_back(packer.usedHeight());
        for (std::size_t p = 0; p < pageHeights.size(); ++p) {
            const int h = std::max(1, pageHeights[p] + kPadding);
            SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(
                0, pageSize, h, 32, opaque ? formats.opaque : formats.alpha);
            if (!page) continue;
            SDL_FillRect(page, nullptr, 0);
            for (std::size_t i : order) {
                if (pageOf[i] != int(p)) continue;
                SDL_SetSurfaceBlendMode(pictures[i].surface, SDL_BLENDMODE_NONE);
                SDL_Rect at = place[i];
                SDL_BlitSurface(pictures[i].surface, nullptr, page, &at);
            }
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, page);
            SDL_FreeSurface(page);
            if (!t) {
                std::fprintf(stderr, "ghosthunt: cannot make an atlas page: %s\n",
                             SDL_GetError());
                continue;
            }
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            pages_.push_back(t);
            const float pw = float(pageSize), ph = float(h);
            for (std::size_t i : order) {
                if (pageOf[i] != int(p)) continue;
                const SDL_Rect& r = place[i];
                frames_[i].texture = t;
                frames_[i].uv = {float(r.x) / pw, float(r.y) / ph, float(r.w) / pw,
                                 float(r.h) / ph};
                frames_[i].opaque = opaque;
            }
        }
    }
    for (Picture& p : pictures) SDL_FreeSurface(p.surface);
    scale_ = scale;
}

void SpriteBank::useScale(double scale) {
    auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    if (scale_ == 0) {  // the first frame: it cannot be drawn without its pictures
        std::vector<Picture> pictures;
        if (coming_.valid()) {
            pictures = coming_.get();
            if (!same(comingScale_, scale)) {
                for (Picture& p : pictures) SDL_FreeSurface(p.surface);
                pictures = decode(scale);
            }
        } else {
            pictures = decode(scale);
        }
        pack(std::move(pictures), scale);
        return;
    }
    if (coming_.valid() && coming_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        std::vector<Picture> pictures = coming_.get();
        if (same(comingScale_, scale))
            pack(std::move(pictures), scale);
        else
            for (Picture& p : pictures) SDL_FreeSurface(p.surface);
    }
    if (same(scale, scale_) || coming_.valid()) {
        wantedFor_ = 0;
        return;
    }
    if (!same(scale, wantedScale_)) {
        wantedScale_ = scale;
        wantedFor_ = 0;
    }
    if (++wantedFor_ >= kSettleFrames) {
        comingScale_ = scale;
        coming_ = std::async(std::launch::async, [this, scale] { return decode(scale); });
        wantedFor_ = 0;
    }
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
    const std::size_t s = static_cast<std::size_t>(info - assets_.sprites().data());
    const int n = info->frames;
    if (frames_.empty() || n <= 0) return {};
    const int k = ((frame % n) + n) % n;
    return frames_[std::size_t(firstFrame_[s] + k)];
}

}  // namespace desktop
