#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A collision mask relative to the sprite's origin, at scale 1.
struct Mask {
    enum class Shape { None, Box, Circle } shape = Shape::None;
    double left = 0, top = 0, right = 0, bottom = 0;  // Box
    double radius = 0;                                // Circle, centred on the origin
};

struct SpriteInfo {
    std::string name;
    int frames = 1;
    double width = 0, height = 0;
    double originX = 0, originY = 0;
    double animSpeed = 0;  // animation frames per game frame
    Mask mask;
};

struct SoundInfo {
    std::string name;
    int lengthFrames = 1;
    bool loop = false;
};

struct FontInfo {
    std::string name;
    std::string file;
    int pointSize = 16;
};

// The asset manifest: every sprite, sound and font by name. Parsed from text so that the
// desktop front end and the core read the very same figures.
class Assets {
  public:
    // Parses manifest text; malformed lines are collected in errors().
    static Assets parse(std::string_view text);
    // The manifest compiled into the program.
    static const Assets& builtIn();

    const SpriteInfo* sprite(std::string_view name) const;
    const SoundInfo* sound(std::string_view name) const;
    const FontInfo* font(std::string_view name) const;
    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    const std::vector<SoundInfo>& sounds() const { return sounds_; }
    const std::vector<FontInfo>& fonts() const { return fonts_; }
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    std::vector<SpriteInfo> sprites_;
    std::vector<SoundInfo> sounds_;
    std::vector<FontInfo> fonts_;
    // Looked up by a name's view, no string made for it: the game asks by name every frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
    NameIndex spriteIndex_, soundIndex_, fontIndex_;
    std::vector<std::string> errors_;
};

// Text of assets/manifest.txt, embedded at build time.
extern const char* const kManifestText;

}  // namespace engine
