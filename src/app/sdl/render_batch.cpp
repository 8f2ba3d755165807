#include "app/sdl/render_batch.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/pixel_blend.h"

namespace desktop {

SDL_Color toSdlColour(unsigned c, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>((c >> 16) & 0xFF),
                     static_cast<Uint8>(std::lround(a * 255))};
}

RenderBatch::RenderBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // As SDL reads the hint when it makes a texture.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    if (quality && (SDL_strcasecmp(quality, "1") == 0 || SDL_strcasecmp(quality, "linear") == 0))
        made_ = SDL_ScaleModeLinear;
    else if (quality && (SDL_strcasecmp(quality, "2") == 0 || SDL_strcasecmp(quality, "best") == 0))
        made_ = SDL_ScaleModeBest;
}

void RenderBatch::beginFrame() {
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    blend_ = SDL_BLENDMODE_BLEND;
    solid_.clear();
    shapesOnTexture_ = false;
}

void RenderBatch::solidAt(SDL_Texture* texture, SDL_FPoint uv) {
    if (texture) solid_.push_back({texture, uv});
}

void RenderBatch::use(SDL_Texture* texture, SDL_BlendMode blend) {
    shapesOnTexture_ = false;
    if (texture == texture_ && blend == blend_) return;
    flush();
    texture_ = texture;
    blend_ = blend;
}

void RenderBatch::useShapes(SDL_Color c) {
    if (software_) {
        use(nullptr, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    // Sampled from white, the shapes' colours come out as they are; an opaque colour comes out
    // the same blended or not, so it joins a run of opaque pictures too.
    if (texture_ && (blend_ == SDL_BLENDMODE_BLEND || (blend_ == SDL_BLENDMODE_NONE && c.a == 255)))
        for (const Solid& s : solid_)
            if (s.texture == texture_) {
                shapesOnTexture_ = true;
                shapeUv_ = s.uv;
                return;
            }
    use(nullptr, SDL_BLENDMODE_BLEND);
}

void RenderBatch::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (watched_) ++watched_->drawings;
    // Each triangle by itself: a run's triangles lie all over the window (a curve across it,
    // the gauges either side), the box round them all would be most of it.
    if (tiles_)
        for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const SDL_FPoint a = vertices_[std::size_t(indices_[i])].position,
                             b = vertices_[std::size_t(indices_[i + 1])].position,
                             c = vertices_[std::size_t(indices_[i + 2])].position;
            tiles_->mark(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                         std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}));
        }
    if (texture_) {
        textureState(texture_, blend_, {255, 255, 255, 255}, made_);
    } else {
        drawBlend(blend_);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

void RenderBatch::textureState(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color mod,
                               SDL_ScaleMode sampling) {
    // A texture keeps its blending and tint from frame to frame, and asking SDL costs nothing:
    // only what differs is set.
    SDL_BlendMode held = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(texture, &held);
    if (held != blend) SDL_SetTextureBlendMode(texture, blend);
    SDL_ScaleMode heldSampling = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &heldSampling);
    if (heldSampling != sampling) {
        // SDL applies a texture's sampling when it sends its queued drawing, not when it was
        // queued: what is queued is sent first.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(texture, sampling);
    }
    SDL_Color tint{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);
    if (tint.r != mod.r || tint.g != mod.g || tint.b != mod.b)
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    if (tint.a != mod.a) SDL_SetTextureAlphaMod(texture, mod.a);
}

void RenderBatch::copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color c,
                       SDL_BlendMode blend, bool nearest) {
    flush();
    drew(to.x, to.y, to.x + to.w, to.y + to.h);
    if (watched_) {
        watched_->texture = texture;
        watched_->from = from;
        watched_->to = to;
        watched_->blend = blend;
        watched_->colour = c;
        watched_->nearest = nearest;
    }
    if (copyStraight(texture, from, to, c, blend)) return;
    textureState(texture, blend, c, nearest ? SDL_ScaleModeNearest : made_);
    SDL_RenderCopy(renderer_, texture, &from, &to);
    ++calls_;
}

bool RenderBatch::copiesStraight(SDL_Texture* texture, SDL_Color c, SDL_BlendMode blend) const {
    return straightScreen(texture, c, blend) != nullptr;
}

SDL_Surface* RenderBatch::straightScreen(SDL_Texture* texture, SDL_Color c,
                                         SDL_BlendMode blend) const {
    if (!software_ || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return nullptr;
    return blend == SDL_BLENDMODE_BLEND ? screenToBlendOnto(renderer_, texture)
                                        : screenToCopyOnto(renderer_, texture);
}

bool RenderBatch::copyStraight(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                               SDL_Color c, SDL_BlendMode blend) {
    const bool blended = blend == SDL_BLENDMODE_BLEND;
    SDL_Surface* screen = straightScreen(texture, c, blend);
    if (!screen) return false;
    return blended ? blendOnto(screen, renderer_, texture, from, to)
                   : copyOnto(screen, renderer_, texture, from, to);
}

bool RenderBatch::turned(TurnedPictures& pictures, SDL_Texture* page, const SDL_Rect& from,
                         SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p3, SDL_Color c,
                         const SDL_Rect& clip) {
    if (!software_) return false;
    SDL_Surface* screen = windowToDrawOnto(renderer_);
    if (!screen) return false;
    flush();
    // The box round the parallelogram's four corners.
    const float p2x = p1.x + p3.x - p0.x, p2y = p1.y + p3.y - p0.y;
    drew(std::min({p0.x, p1.x, p3.x, p2x}), std::min({p0.y, p1.y, p3.y, p2y}),
         std::max({p0.x, p1.x, p3.x, p2x}), std::max({p0.y, p1.y, p3.y, p2y}));
    return pictures.drawOnto(screen, page, from, p0, p1, p3, c, clip);
}

bool RenderBatch::copyFaded(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                            Uint8 alpha) {
    if (!software_) return false;
    SDL_Surface* screen = screenToBlendOnto(renderer_, texture);
    if (!screen) return false;
    flush();
    drew(to.x, to.y, to.x + to.w, to.y + to.h);
    return blendOnto(screen, renderer_, texture, from, to, alpha);
}

bool RenderBatch::sample(SDL_Texture* texture, const SDL_Rect& from, SDL_FPoint a, SDL_FPoint b,
                         SDL_Color c) {
    if (!software_) return false;
    SDL_Surface* screen = screenToBlendOnto(renderer_, texture);
    if (!screen) return false;
    flush();
    drew(a.x, a.y, b.x, b.y);
    return sampleOnto(screen, renderer_, texture, from, a, b, c);
}

void RenderBatch::drawBlend(SDL_BlendMode mode) {
    SDL_BlendMode held = SDL_BLENDMODE_INVALID;
    SDL_GetRenderDrawBlendMode(renderer_, &held);
    if (held != mode) SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void RenderBatch::drew(double x0, double y0, double x1, double y1) {
    if (watched_) ++watched_->drawings;
    if (tiles_) tiles_->mark(x0, y0, x1, y1);
}

void RenderBatch::fill(const SDL_FRect& r, SDL_Color c) {
    flush();
    drew(r.x, r.y, r.x + r.w, r.y + r.h);
    // Faded, on whole pixels, on the software renderer: blended straight onto the window, as
    // SDL blends a fill, four pixels at a time where SDL takes one.
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
    if (software_ && c.a < 255 && whole(r.x) && whole(r.y) && whole(r.x + r.w) && whole(r.y + r.h))
        if (SDL_Surface* screen = windowToDrawOnto(renderer_)) {
            const int x0 = static_cast<int>(std::lround(r.x)),
                      y0 = static_cast<int>(std::lround(r.y));
            const SDL_Rect at{x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
                              static_cast<int>(std::lround(r.y + r.h)) - y0};
            if (fillOnto(screen, renderer_, at, c)) return;
        }
    // Opaque, it needs no blending: a plain fill.
    drawBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    ++calls_;
}

int RenderBatch::vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv) {
    vertices_.push_back({p, c, shapesOnTexture_ ? shapeUv_ : uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void RenderBatch::index(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void RenderBatch::quad(const SDL_FPoint (&corner)[4], const SDL_FPoint (&uv)[4], SDL_Color c) {
    // Two triangles, 0 1 2 and 0 2 3: the order in which SDL's software renderer recognises
    // an upright quad and copies or fills it as a rectangle instead of rasterising triangles.
    const int first = vertex(corner[0], c, uv[0]);
    vertex(corner[1], c, uv[1]);
    vertex(corner[2], c, uv[2]);
    vertex(corner[3], c, uv[3]);
    index(first, first + 1, first + 2);
    index(first, first + 2, first + 3);
}

void RenderBatch::quad(const SDL_FPoint (&corner)[4], SDL_Color c) {
    static constexpr SDL_FPoint kNone[4] = {};
    quad(corner, kNone, c);
}

void RenderBatch::triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) {
    const int first = vertex(a, colour);
    vertex(b, colour);
    vertex(c, colour);
    index(first, first + 1, first + 2);
}

}  // namespace desktop
