#include "app/sdl/sprite_bank.h"

#include <SDL_image.h>

#include <cstdio>

namespace desktop {

SpriteBank::SpriteBank(SDL_Renderer* renderer, const engine::Assets& assets,
                       const AssetFiles& files)
    : renderer_(renderer), assets_(assets) {
    placeholder_ = makePlaceholder();
    for (const engine::SpriteInfo& sprite : assets.sprites()) {
        std::vector<SDL_Texture*>& list = frames_[sprite.name];
        for (int k = 0; k < sprite.frames; ++k) {
            SDL_Texture* texture = nullptr;
            if (auto path = files.spriteFrame(sprite, k)) {
                texture = IMG_LoadTexture(renderer_, path->string().c_str());
                if (!texture)
                    std::fprintf(stderr, "ghosthunt: cannot load %s: %s\n", path->string().c_str(),
                                 IMG_GetError());
            } else {
                std::fprintf(stderr, "ghosthunt: warning: no picture for sprite %s frame %d\n",
                             sprite.name.c_str(), k);
            }
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                owned_.push_back(texture);
            } else {
                ++missing_;
                texture = placeholder_;
            }
            list.push_back(texture);
        }
    }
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
    return {it->second[static_cast<std::size_t>(k)], info};
}

}  // namespace desktop
