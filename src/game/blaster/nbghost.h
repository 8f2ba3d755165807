#pragma once
#include "game/obj.h"

namespace game {

// The ghost's entrance: it glides in from the left and leaves the wrangled ghost where it
// comes to rest.
struct ghost_intro : Obj {
    static constexpr std::string_view kName = "ghost_intro";
    void created() override;
    void step() override;
    void destroyed() override;
    void draw() override;
};

namespace wrangle {
inline constexpr double kFullEnergy = 410;
inline constexpr double kDrainPerFrame = 0.2;
inline constexpr double kSparkCost = 82;
inline constexpr double kSparkSpeed = 30;
inline constexpr double kFlingCount = 40;
inline constexpr double kFlingSpeed = 35;
inline constexpr double kTowSpeed = 4;
inline constexpr double kReelLimit = 11;
inline constexpr double kReelPull = 0.2;
inline constexpr double kFriction = 0.3;
// The ghost field's wall lines.
inline constexpr double kLeft = 40, kRight = 440, kTop = 120, kBottom = 530;
}  // namespace wrangle

// The ghost of the blaster phase: roams the ghost field until the player wears its energy
// down, then waits, beaten, to be dragged into the capture square.
struct nbghost : Obj {
    static constexpr std::string_view kName = "nbghost";
    void created() override;
    void step() override;
    void endStep() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "energia", energia); }

    double energia = wrangle::kFullEnergy;

  private:
    bool beaten() const;
    void newWander();
    void bounceOffWalls();
    void drawEnergyGauge();
};

}  // namespace game
