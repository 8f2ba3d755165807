#pragma once
#include <cstdint>

#include "game/obj.h"

namespace game {

// Sits on the located ghost while the reading stays full: buzzes, flashes, and puts up the
// recycle button that hands the hunt over to the blaster.
struct marcadorghost : Obj {
    static constexpr std::string_view kName = "marcadorghost";
    void created() override;
    void step() override;
    void destroyed() override;

  private:
    std::int64_t placedOn_ = 0;  // the frame it was placed on
};

// A burst over the located ghost: grows and fades over twenty frames.
struct pkeflash : Obj {
    static constexpr std::string_view kName = "pkeflash";
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double meualpha = 1;
    double meutamanho = 0.5;
};

// Spins on the meter body while the ghost is located; a press anywhere ends the search.
struct recycle : Obj {
    static constexpr std::string_view kName = "recycle";
    void touchPressed() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "rot", rot); }

    double rot = 0;
};

}  // namespace game
