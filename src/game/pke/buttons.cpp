#include "game/pke/buttons.h"

#include "game/pke/glows.h"
#include "platform/haptic_patterns.h"

namespace game {

// A press while the ghost is marked never gets here: the recycle button answers every
// press first and clears the search away, this button included, so the mode stays as the
// hand-over found it.
void pkebt2::touchPressedOn() {
    g().haptic(platform::haptics::kContactTick);
    // One press, one switch: the first branch that runs ends the handler.
    if (v().pkemodo == 1) {
        g().playSound("snd_swap");
        g().create<pkebrilho>(x, y);
        v().pkemodo = 2;
    } else if (v().pkemodo == 2) {
        g().playSound("snd_swap");
        g().create<pkebrilho>(x, y);
        v().pkemodo = 1;
    }
}

void pkebt2::draw() {
    drawSelf();
    // The label takes whatever colour the drawing left current; it is drawn after the
    // controller's black tilt read-out, so it reads black on the metal.
    auto& d = g().draw();
    d.setFont("font_pkemini");
    d.text(x, y, "CHANGE MODE");
}

}  // namespace game
