#include "app/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {
// A text not drawn for this many frames is let go; the hunt clock makes a new one each frame.
constexpr std::uint64_t kKeepFrames = 30;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const engine::Assets& assets, AssetFiles files)
    : renderer_(renderer), assets_(assets), files_(std::move(files)) {}

TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void TextCache::clear() {
    for (auto& [key, e] : entries_)
        for (Line& l : e.lines)
            if (l.texture) SDL_DestroyTexture(l.texture);
    entries_.clear();
}

TTF_Font* TextCache::font(std::string_view name, int pixelSize) {
    std::string key = std::string(name) + "@" + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const engine::FontInfo* info = assets_.font(name)) {
        f = TTF_OpenFont(files_.font(*info).string().c_str(), pixelSize);
        if (!f && !warned_[key])
            std::fprintf(stderr, "ghosthunt: warning: cannot open font %s: %s\n",
                         files_.font(*info).string().c_str(), TTF_GetError());
    } else if (!warned_[key]) {
        std::fprintf(stderr, "ghosthunt: warning: the manifest has no font '%s'\n", key.c_str());
    }
    warned_[key] = true;
    fonts_[key] = f;
    return f;
}

TextCache::Entry TextCache::make(TTF_Font* f, const std::string& text) {
    Entry e;
    e.lineSkip = TTF_FontLineSkip(f);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string piece = text.substr(start, end - start);
        Line line;
        line.height = TTF_FontHeight(f);
        if (!piece.empty()) {
            const SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.c_str(), white)) {
                line.texture = SDL_CreateTextureFromSurface(renderer_, s);
                line.width = s->w;
                line.height = s->h;
                SDL_FreeSurface(s);
                if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            }
        }
        e.lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return e;
}

void TextCache::draw(const engine::DrawOp& op, const Letterbox& box) {
    if (std::abs(box.scale - scale_) > 1e-6) {
        clear();  // a new window size: render every text afresh at the new size
        scale_ = box.scale;
    }
    const engine::FontInfo* info = assets_.font(op.font);
    const int size = static_cast<int>(std::lround((info ? info->pointSize : 16) * scale_));
    TTF_Font* f = font(op.font, size < 1 ? 1 : size);
    if (!f) return;
    std::string key = std::string(op.font) + '\x1f' + std::to_string(size) + '\x1f' + op.text;
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::move(key), make(f, op.text)).first;
    Entry& e = it->second;
    e.lastUsed = frame_;
    const int n = static_cast<int>(e.lines.size());
    const double blockHeight = (n - 1) * e.lineSkip + e.lines.back().height;
    double top = box.toOutputY(op.y) - blockHeight / 2;
    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(op.alpha, 0.0, 1.0) * 255));
    for (const Line& line : e.lines) {
        if (line.texture) {
            SDL_SetTextureColorMod(line.texture, op.colour & 0xFF, (op.colour >> 8) & 0xFF,
                                   (op.colour >> 16) & 0xFF);
            SDL_SetTextureAlphaMod(line.texture, alpha);
            // Whole pixels: glyphs rasterised for the screen stay sharp only on the pixel grid.
            const SDL_Rect dst{
                static_cast<int>(std::lround(box.toOutputX(op.x) - line.width / 2.0)),
                static_cast<int>(std::lround(top)), line.width, line.height};
            SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
        }
        top += e.lineSkip;
    }
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            for (Line& l : it->second.lines)
                if (l.texture) SDL_DestroyTexture(l.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
