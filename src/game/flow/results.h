#pragma once
#include "game/obj.h"

namespace game {

// The results screen after the trap has closed: a pause, then the capture is counted, the
// best time kept, the records saved and three texts slide in from the right.
struct resultadosfinais : Obj {
    static constexpr std::string_view kName = "resultadosfinais";
    void created() override;
    void timerFired(int n) override;
    void draw() override;
};

// The results' texts slide left at 30 a frame and are put back on x 240 once they pass it.
class SlidingText : public Obj {
  public:
    void created() override;
    void step() override;
    bool atRest() const;
};

// "ghosts captured:" and the count; counts this hunt's ghost as it appears.
struct totalghosts : SlidingText {
    static constexpr std::string_view kName = "totalghosts";
    void created() override;
    void draw() override;
};

// "your time" and the hunt's time as the clock last showed it.
struct youtimer : SlidingText {
    static constexpr std::string_view kName = "youtimer";
    void draw() override;
};

// The prompt; a touch or the back key returns to the title once it has come to rest.
struct pressanykey : SlidingText {
    static constexpr std::string_view kName = "pressanykey";
    void touchPressed() override;
    void keyPressed(engine::Key k) override;
    void draw() override;
};

}  // namespace game
