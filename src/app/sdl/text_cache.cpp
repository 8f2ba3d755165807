#include "app/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/sdl/sprite_bank.h"

namespace desktop {

namespace {
// The page's side at a 1x window: a screenful of texts several times over (a screen shows a
// dozen at most; when the page fills it starts afresh with those in use).
constexpr int kPageSideAt1x = 512;
constexpr int kMaxPageSide = 4096;
constexpr int kFirstPageSide = 256;
constexpr int kPadding = 2;
constexpr int kSolidSide = 4;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const engine::Assets& assets, AssetFiles files)
    : renderer_(renderer), assets_(assets), files_(std::move(files)) {}

TextCache::~TextCache() {
    if (page_) SDL_DestroyTexture(page_);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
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

void TextCache::startPage(int side) {
    if (page_) SDL_DestroyTexture(page_);
    format_ = pageFormats(renderer_).alpha;
    page_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, side, side);
    pageSide_ = page_ ? side : 0;
    if (page_) SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_BLEND);
    packer_ = ShelfPacker(pageSide_, pageSide_, kPadding);
    entries_.clear();
    placeSolid();
}

void TextCache::clearPage(RenderBatch& batch) {
    batch.flush();  // what is queued still reads the page as it is
    packer_.reset();
    entries_.clear();
    placeSolid();
}

void TextCache::placeSolid() {
    const auto at = page_ ? packer_.place(kSolidSide, kSolidSide) : std::nullopt;
    if (!at) return;
    Uint32 white[kSolidSide * kSolidSide];
    std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);  // in any layout of the page
    SDL_UpdateTexture(page_, &*at, white, kSolidSide * 4);
    const float side = static_cast<float>(pageSide_);
    solid_ = {(at->x + kSolidSide / 2.0f) / side, (at->y + kSolidSide / 2.0f) / side};
}

const TextCache::Entry* TextCache::make(TTF_Font* f, const std::string& text, SDL_Color colour,
                                        std::string key, RenderBatch& batch) {
    Entry e;
    e.lineSkip = TTF_FontLineSkip(f);
    std::vector<SDL_Surface*> pictures;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string piece = text.substr(start, end - start);
        Line line;
        line.height = TTF_FontHeight(f);
        SDL_Surface* s = nullptr;
        if (!piece.empty()) {
            s = TTF_RenderUTF8_Blended(f, piece.c_str(), colour);
            if (s) line.height = s->h;
        }
        pictures.push_back(s);
        e.lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    bool placed = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        placed = true;
        for (std::size_t i = 0; i < pictures.size() && placed; ++i) {
            if (!pictures[i]) continue;
            auto r = packer_.place(pictures[i]->w + 2, pictures[i]->h + 2);
            if (r)
                e.lines[i].place = *r;
            else
                placed = false;
        }
        if (placed || attempt == 1) break;
        if (pageSide_ < fullSide_) {
            // The first page, sized for a screenful, is full: the page of its full size from now
            // on, the texts in use rendered onto it again as they are drawn.
            batch.flush();  // what is queued still reads the old page
            startPage(fullSide_);
            if (!page_) return nullptr;
        } else {
            clearPage(batch);  // full: start it afresh
        }
    }
    if (placed)
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (SDL_Surface* s = pictures[i]) {
                // With a clear border, so filtering at the text's edge reads transparency and
                // not whatever the page held there.
                const SDL_Rect area = e.lines[i].place;
                SDL_Surface* framed =
                    SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, format_);
                if (framed) {
                    SDL_FillRect(framed, nullptr, 0);
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_Rect inside{1, 1, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, framed, &inside);
                    SDL_UpdateTexture(page_, &area, framed->pixels, framed->pitch);
                    SDL_FreeSurface(framed);
                }
                e.lines[i].place = {area.x + 1, area.y + 1, s->w, s->h};
            }
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    if (!placed) return nullptr;
    return &entries_.insert_or_assign(std::move(key), std::move(e)).first->second;
}

void TextCache::prepare(const std::vector<engine::DrawOp>& ops, const Letterbox& box,
                        RenderBatch& batch) {
    for (const engine::DrawOp& op : ops)
        if (op.kind == engine::DrawOp::Kind::Text) entry(op, box, batch);
}

const TextCache::Entry* TextCache::entry(const engine::DrawOp& op, const Letterbox& box,
                                         RenderBatch& batch) {
    if (std::abs(box.scale - scale_) > 1e-6 || !page_) {
        // A new window size: every text afresh at the new size, on a page sized to match.
        scale_ = box.scale;
        fullSide_ =
            std::clamp(static_cast<int>(std::ceil(kPageSideAt1x * scale_)), 256, kMaxPageSide);
        // A quarter of the page first, enough for a screen's texts: the title's are drawn
        // before the window shows anything, and a page is cleared memory the system must
        // first give (a megabyte at 1x). It grows to its full size once it fills.
        startPage(std::max(fullSide_ / 2, std::min(fullSide_, kFirstPageSide)));
        if (!page_) return nullptr;
    }
    const engine::FontInfo* info = assets_.font(op.font);
    const int size = static_cast<int>(std::lround((info ? info->pointSize : 16) * scale_));
    TTF_Font* f = font(op.font, size < 1 ? 1 : size);
    if (!f) return nullptr;
    const SDL_Color c = toSdlColour(op.colour, op.alpha);
    // On the software renderer a text is kept in its colour: SDL copies a tinted picture
    // through a slower blend than a plain one, and the clock's figures and the results' lines
    // are large. (Tinted white, the glyphs come out the same.) Elsewhere the tint rides in
    // the vertices and one picture serves every colour.
    const SDL_Color kept =
        batch.copiesAreFaster() ? SDL_Color{c.r, c.g, c.b, 255} : SDL_Color{255, 255, 255, 255};
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(f)) + '\x1f' + op.text;
    if (batch.copiesAreFaster()) key += '\x1f' + std::to_string(op.colour);
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : make(f, op.text, kept, std::move(key), batch);
}

void TextCache::draw(const engine::DrawOp& op, const Letterbox& box, RenderBatch& batch) {
    const Entry* e = entry(op, box, batch);
    if (!e) return;
    SDL_Color c = toSdlColour(op.colour, op.alpha);
    if (batch.copiesAreFaster()) c.r = c.g = c.b = 255;
    const int n = static_cast<int>(e->lines.size());
    const double blockHeight = (n - 1) * e->lineSkip + e->lines.back().height;
    double top = box.toOutputY(op.y) - blockHeight / 2;
    batch.use(page_, SDL_BLENDMODE_BLEND);
    const float side = static_cast<float>(pageSide_);
    for (const Line& line : e->lines) {
        if (line.place.w > 0) {
            // Whole pixels: glyphs rasterised for the screen stay sharp only on the pixel grid.
            const float x =
                static_cast<float>(std::lround(box.toOutputX(op.x) - line.place.w / 2.0));
            const float y = static_cast<float>(std::lround(top));
            const float w = static_cast<float>(line.place.w), h = static_cast<float>(line.place.h);
            const float u0 = line.place.x / side, v0 = line.place.y / side;
            const float u1 = (line.place.x + line.place.w) / side;
            const float v1 = (line.place.y + line.place.h) / side;
            batch.quad({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}},
                       {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, c);
        }
        top += e->lineSkip;
    }
}

}  // namespace desktop
