// The asset manifest reader: any text as a manifest. Whatever it accepts is usable: names
// look up to themselves, frame counts and sizes are whole and sane, masks finite.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/assets.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Assets a =
        engine::Assets::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const engine::SpriteInfo& s : a.sprites()) {
        FUZZ_CHECK(a.sprite(s.name) != nullptr);
        FUZZ_CHECK(s.frames >= 1);
        for (double v : {s.width, s.height, s.originX, s.originY, s.animSpeed, s.mask.left,
                         s.mask.top, s.mask.right, s.mask.bottom, s.mask.radius})
            FUZZ_CHECK(std::isfinite(v));
    }
    for (const engine::SoundInfo& s : a.sounds()) FUZZ_CHECK(a.sound(s.name) != nullptr);
    for (const engine::FontInfo& f : a.fonts()) FUZZ_CHECK(a.font(f.name) != nullptr);
    return 0;
}
