#include "game/pke/pkecursor.h"

#include "game/steering/steering.h"

namespace game {

void pkecursor::step() {
    const auto r = steering::steer(*this, g().input());
    xx = r.xx;
    yy = r.yy;
    adutor = r.adutor;
}

void pkecursor::vars(engine::VarSink& s) const {
    report(s, "foca", foca);
    report(s, "xx", xx);
    report(s, "yy", yy);
    report(s, "adutor", adutor);
}

}  // namespace game
