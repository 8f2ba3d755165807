#pragma once
#include <string_view>
#include <vector>

#include "engine/world.h"

namespace game {
class Game;

// Draw depths: higher is drawn first; kinds of one depth are drawn in creation order.
// Backgrounds paint the whole screen beneath all.
namespace depth {
inline constexpr int kBackground = 1000;
inline constexpr int kGhost = 100;
inline constexpr int kScene = 0;
inline constexpr int kMeter = -10;
inline constexpr int kCursor = -20;
inline constexpr int kEffects = -40;
inline constexpr int kHud = -60;
inline constexpr int kBanner = -100;
inline constexpr int kFlash = -200;
}  // namespace depth

// Which part of the game a kind belongs to: the part that creates and clears it.
enum class Role { kTitle, kHunt, kTip, kResults, kSearch, kBlaster, kTrap };

// One row of the kinds table, as the tests and tools read it.
struct KindRow {
    std::string_view name;
    int depth;
    Role role;
    std::string_view what;
};

// Registers every kind of the kinds table (catalogue.cpp) with the game.
void registerAllKinds(Game& g);
// The kinds table's rows, in its order.
const std::vector<KindRow>& kindTable();

// A room's placed entity, named by its type, so a mistyped kind does not compile.
template <class T>
engine::Placement place(double x, double y) {
    return {T::kName, x, y};
}

}  // namespace game
