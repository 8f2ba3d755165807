#include "app/sdl/asset_files.h"

#include <SDL.h>

#include <system_error>

namespace desktop {

std::filesystem::path AssetFiles::besideProgram() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir = base ? std::filesystem::path(base) : std::filesystem::path(".");
    SDL_free(base);
    return dir / "assets";
}

std::optional<std::filesystem::path> AssetFiles::spriteFrame(const engine::SpriteInfo& sprite,
                                                             int frame) const {
    return spriteFrameIn(root_ / "sprites", sprite, frame);
}

std::optional<std::filesystem::path> AssetFiles::spriteFrameFor(const engine::SpriteInfo& sprite,
                                                                int frame, double scale) const {
    constexpr double kOwnSize = 1 + 1e-6;
    if (scale <= kOwnSize)
        if (auto p = spriteFrameIn(root_ / "sprites-1x", sprite, frame)) return p;
    return spriteFrame(sprite, frame);
}

std::optional<std::filesystem::path> AssetFiles::spriteFrameIn(const std::filesystem::path& dir,
                                                               const engine::SpriteInfo& sprite,
                                                               int frame) const {
    std::error_code ec;
    auto existing = [&](const std::string& file) -> std::optional<std::filesystem::path> {
        std::filesystem::path p = dir / file;
        if (std::filesystem::is_regular_file(p, ec)) return p;
        return std::nullopt;
    };
    if (sprite.frames > 1) return existing(sprite.name + "_" + std::to_string(frame) + ".png");
    // A one-frame sprite may be drawn as NAME.svg or, like the others, as NAME_0.svg.
    if (auto p = existing(sprite.name + ".png")) return p;
    return existing(sprite.name + "_0.png");
}

std::filesystem::path AssetFiles::sound(const engine::SoundInfo& sound) const {
    return root_ / "sounds" / (sound.name + ".wav");
}

std::filesystem::path AssetFiles::font(const engine::FontInfo& font) const {
    return root_ / "fonts" / font.file;
}

}  // namespace desktop
