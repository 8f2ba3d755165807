#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input.h"

namespace game {

// The keys the game listens to, one row each: its name in the code and the name the
// simulator's scripts and the desktop's recordings write. The row's place is the key's slot in
// the frame's key arrays, and so the order in which a frame hands its keys to the handlers.
// The phone's back key arrives as Backspace; the others are the developer's debug keys.
#define GH_GAME_KEYS(X)                                                          \
    X(Back, "Backspace") /* back: to the title, or quits from the title */       \
    X(MeterUp, "Q")      /* held: the PKE reading rises */                       \
    X(MeterDown, "A")    /* held: it falls; pressed: one more red trap column */ \
    X(Restart, "R")      /* boots the game again */                              \
    X(ToBlaster, "1")    /* straight to the blaster */                           \
    X(ThrowTrap, "2")    /* the trap slides in */                                \
    X(CloseTrap, "3")    /* the trap closes */                                   \
    X(Results, "4")      /* the results screen */

enum class GameKey : std::uint8_t {
#define GH_KEY_ENUM(id, name) id,
    GH_GAME_KEYS(GH_KEY_ENUM)
#undef GH_KEY_ENUM
        Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(GameKey::Count);
static_assert(kKeyCount <= engine::kKeySlots, "more game keys than the frame has slots");

namespace keys {
#define GH_KEY_CONSTANT(id, name) \
    inline constexpr engine::Key id{static_cast<std::uint8_t>(GameKey::id)};
GH_GAME_KEYS(GH_KEY_CONSTANT)
#undef GH_KEY_CONSTANT
}  // namespace keys

// Made from the same rows, so no key can be without its name.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
#define GH_KEY_NAME(id, name) name,
    GH_GAME_KEYS(GH_KEY_NAME)
#undef GH_KEY_NAME
};

// The game's key of that script name, if it has one.
std::optional<engine::Key> keyFromName(std::string_view name);
// The script name of one of the game's keys.
std::string_view keyName(engine::Key k);

}  // namespace game
