#include "app/sdl/draw_renderer.h"

#include <cmath>

#include "engine/world.h"

namespace desktop {

namespace {
// A name the manifest does not know is drawn as a placeholder of this size, centred.
constexpr double kUnknownSpriteSize = 32;
}  // namespace

void DrawRenderer::sprite(const engine::DrawOp& op, const Letterbox& box) {
    const SpriteBank::Frame f = sprites_.frame(op.sprite, op.frame);
    if (!f.texture) return;
    const double w = f.info ? f.info->width : kUnknownSpriteSize;
    const double h = f.info ? f.info->height : kUnknownSpriteSize;
    const double ox = f.info ? f.info->originX : w / 2;
    const double oy = f.info ? f.info->originY : h / 2;
    const bool flipX = op.xscale < 0, flipY = op.yscale < 0;
    const double sx = std::abs(op.xscale) * box.scale, sy = std::abs(op.yscale) * box.scale;
    // The origin as it lies in the (possibly mirrored) picture, in output pixels.
    const double px = (flipX ? w - ox : ox) * sx;
    const double py = (flipY ? h - oy : oy) * sy;
    const SDL_FRect dst{static_cast<float>(box.toOutputX(op.x) - px),
                        static_cast<float>(box.toOutputY(op.y) - py), static_cast<float>(w * sx),
                        static_cast<float>(h * sy)};
    const SDL_FPoint centre{static_cast<float>(px), static_cast<float>(py)};
    const SDL_Color c = toSdlColour(op.colour, op.alpha);
    SDL_SetTextureColorMod(f.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(f.texture, c.a);
    // An opaque picture drawn whole and upright covers what lies under it, so it is copied
    // without blending (a full-screen backdrop costs a fraction on the software renderer).
    const bool covers = f.opaque && c.a == 255 && std::fmod(op.angle, 360.0) == 0;
    SDL_SetTextureBlendMode(f.texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The game turns counter-clockwise on screen; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, f.texture, nullptr, &dst, -op.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void DrawRenderer::render(const std::vector<engine::DrawOp>& ops, const Letterbox& box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const int left = static_cast<int>(std::floor(box.offsetX));
    const int top = static_cast<int>(std::floor(box.offsetY));
    const SDL_Rect clip{left, top,
                        static_cast<int>(std::ceil(box.toOutputX(engine::kRoomWidth))) - left,
                        static_cast<int>(std::ceil(box.toOutputY(engine::kRoomHeight))) - top};
    SDL_RenderSetClipRect(renderer_, &clip);
    using K = engine::DrawOp::Kind;
    for (const engine::DrawOp& op : ops) {
        switch (op.kind) {
            case K::Sprite:
                shapes_.flush(renderer_);
                sprite(op, box);
                break;
            case K::Text:
                shapes_.flush(renderer_);
                texts_.draw(op, box);
                break;
            default:
                shapes_.add(op, box);
                break;
        }
    }
    shapes_.flush(renderer_);
    texts_.endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace desktop
