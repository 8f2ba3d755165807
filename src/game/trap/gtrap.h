#pragma once
#include "game/obj.h"

namespace game {

// The closing trap: its light panel sweeps red, the stripes meet, the panel sweeps yellow,
// and just before the last light turns the hunt ends with the results.
struct gtrap : Obj {
    static constexpr std::string_view kName = "gtrap";
    void created() override;
    void timerFired(int n) override;
    void keyPressed(engine::Key k) override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "ativarleds", ativarleds); }

    double ativarleds = 0;  // 1 from the 80th frame on: the panel shows

  private:
    bool inert_ = false;    // made while another closing trap exists: it takes no part
    bool snapped_ = false;  // the snap shut has sounded
};

// The closing stripes that slide in from both sides and meet at x 240.
struct gtlistraesq : Obj {
    static constexpr std::string_view kName = "gtlistraesq";
    void created() override;
    void step() override;
};

struct gtlistradir : Obj {
    static constexpr std::string_view kName = "gtlistradir";
    void created() override;
};

}  // namespace game
