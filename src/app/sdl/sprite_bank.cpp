#include "app/sdl/sprite_bank.h"

#include <SDL_image.h>

#include <cstddef>
#include <cstdio>

namespace desktop {

SpriteBank::SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets,
                       const AssetFiles& files)
    : renderer_(renderer), assets_(assets) {
    placeholder_ = makePlaceholder();
    for (const engine::SpriteInfo& sprite : assets.sprites()) {
        std::vector<Loaded>& list = frames_[sprite.name];
        for (int k = 0; k < sprite.frames; ++k) {
            Loaded loaded;
            if (auto path = files.spriteFrame(sprite, k)) {
                loaded = loadPicture(path->string());
                if (!loaded.texture)
                    std::fprintf(stderr, "ghosthunt: cannot load %s: %s\n", path->string().c_str(),
                                 IMG_GetError());
            } else {
                std::fprintf(stderr, "ghosthunt: warning: no picture for sprite %s frame %d\n",
                             sprite.name.c_str(), k);
            }
            if (loaded.texture) {
                owned_.push_back(loaded.texture);
            } else {
                ++missing_;
                loaded = {placeholder_, false};
            }
            list.push_back(loaded);
        }
    }
}

namespace {

// True when every pixel is fully opaque: such a picture (a backdrop) can be copied without
// blending, which the software renderer does several times faster over a whole screen.
bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return !s->format->palette && !SDL_HasColorKey(s);
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

}  // namespace

SpriteBank::Loaded SpriteBank::loadPicture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {};
    Loaded loaded{SDL_CreateTextureFromSurface(renderer_, s), false};
    if (loaded.texture) {
        SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
        loaded.opaque = fullyOpaque(s);
    }
    SDL_FreeSurface(s);
    return loaded;
}

SpriteBank::~SpriteBank() {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* SpriteBank::makePlaceholder() {
    // Magenta and black checks, kept blocky so no one mistakes them for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Uint32 c = ((x + y) % 2) ? SDL_MapRGBA(s->format, 255, 0, 255, 200)
                                           : SDL_MapRGBA(s->format, 0, 0, 0, 200);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

SpriteBank::Frame SpriteBank::frame(std::string_view sprite, int frame) {
    const engine::SpriteInfo* info = assets_.sprite(sprite);
    auto it = info ? frames_.find(info->name) : frames_.end();
    if (!info || it == frames_.end() || it->second.empty()) {
        if (warnedUnknown_.find(sprite) == warnedUnknown_.end()) {
            warnedUnknown_.emplace(sprite);
            std::fprintf(stderr,
                         "ghosthunt: warning: the game draws sprite '%.*s', which the "
                         "manifest does not list\n",
                         static_cast<int>(sprite.size()), sprite.data());
        }
        return {placeholder_, info};
    }
    const int n = static_cast<int>(it->second.size());
    const int k = ((frame % n) + n) % n;
    const Loaded& loaded = it->second[static_cast<std::size_t>(k)];
    return {loaded.texture, info, loaded.opaque};
}

}  // namespace desktop
