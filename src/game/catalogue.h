#pragma once

namespace game {
class Game;

// Each subsystem registers its kinds by name; the catalogue calls them all.
void registerFlowKinds(Game& g);
void registerPkeKinds(Game& g);
void registerBlasterKinds(Game& g);
void registerTrapKinds(Game& g);
void registerAllKinds(Game& g);

// Draw depths: higher is drawn first. Backgrounds paint the whole screen beneath all.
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

}  // namespace game
