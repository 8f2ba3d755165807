#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets.h"

namespace desktop {

// Where the built assets live: sprites/NAME.png or NAME_k.png (one file a frame; the same
// at the pictures' own size in sprites-1x/),
// sounds/NAME.wav and fonts/FILE, all under one folder made by the build.
class AssetFiles {
  public:
    explicit AssetFiles(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder beside the running program, as the build lays it out.
    static std::filesystem::path besideProgram();

    const std::filesystem::path& root() const { return root_; }
    // The picture of one frame of a sprite, if the build made it.
    std::optional<std::filesystem::path> spriteFrame(const engine::SpriteInfo& sprite,
                                                     int frame) const;
    // The same, as the build made it for a window showing the play area at `scale`: from
    // sprites-1x/ (made at the pictures' own size) when that is as large as needed, else
    // from sprites/ (made larger).
    std::optional<std::filesystem::path> spriteFrameFor(const engine::SpriteInfo& sprite, int frame,
                                                        double scale) const;
    std::filesystem::path sound(const engine::SoundInfo& sound) const;
    std::filesystem::path font(const engine::FontInfo& font) const;

  private:
    std::optional<std::filesystem::path> spriteFrameIn(const std::filesystem::path& dir,
                                                       const engine::SpriteInfo& sprite,
                                                       int frame) const;
    std::filesystem::path root_;
};

}  // namespace desktop
