#include "game/keys.h"

namespace game {

std::optional<engine::Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return engine::Key{static_cast<std::uint8_t>(i)};
    return std::nullopt;
}

std::string_view keyName(engine::Key k) { return kKeyNames.at(static_cast<std::size_t>(k)); }

}  // namespace game
