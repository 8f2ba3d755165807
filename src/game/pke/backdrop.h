#pragma once
#include "game/obj.h"

namespace game {

// The screen behind the search: a haunted room with the meter's overlay on it. It opens
// the search's tip and starts the hunt's clock.
struct pkebg : Obj {
    static constexpr std::string_view kName = "pkebg";
    void created() override;
    void draw() override;
    void destroyed() override;
};

// The same room after the search: the overlay fades out over ten frames.
struct pkebgdead : Obj {
    static constexpr std::string_view kName = "pkebgdead";
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "meualpha", meualpha); }

    double meualpha = 1;
};

}  // namespace game
