#pragma once
#include "game/obj.h"

namespace game {

// A short glow on a button: a landing ball or a mode switch lights it for ten frames.
struct pkebrilho : Obj {
    static constexpr std::string_view kName = "pkebrilho";
    void created() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "meualpha", meualpha); }

    double meualpha = 1;
};

// A mark a flying ball leaves behind: it shrinks and fades over ten frames and then ends
// by itself. Like the balls it is only seen above the landing line.
class BallTrail : public Obj {
  public:
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "i", i); }

    double i = 1;  // scale, and opacity less a tenth
};

struct rastrobv : BallTrail {
    static constexpr std::string_view kName = "rastrobv";
    void created() override;
};

struct rastroba : BallTrail {
    static constexpr std::string_view kName = "rastroba";
};

}  // namespace game
