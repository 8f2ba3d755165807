#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {"Backspace", "Q", "A", "R",
                                                            "1",         "2", "3", "4"};
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) { return kNames[static_cast<std::size_t>(k)]; }

FrameInput withinReach(FrameInput in) {
    for (double* v : {&in.pointerX, &in.pointerY, &in.touchX, &in.touchY})
        *v = std::isnan(*v) ? 0 : std::clamp(*v, -kMaxInputReach, kMaxInputReach);
    return in;
}

}  // namespace engine
