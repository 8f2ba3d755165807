#pragma once
#include <cstdint>

#include "game/obj.h"

namespace game {

// The beaten ghost at the capture point: squeezed flat by a mirroring, narrowing swing of
// its horizontal scale while it sinks into the trap.
struct ghostdead : Obj {
    static constexpr std::string_view kName = "ghostdead";
    void created() override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double variacao = 1;  // horizontal scale; negative mirrors
    double meta = -1;     // the next turning point
    double idavolta = 0;  // 0 shrinking, 1 growing
    double final = 0;     // 1 once the squeeze is over and the ghost is gone from view

  private:
    std::int64_t capturedOn_ = -1;  // the frame of the capture
};

}  // namespace game
