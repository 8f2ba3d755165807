#include "game/hunt.h"

#include "game/blaster/blaster.h"
#include "game/pke/pke.h"

namespace game::hunt {

void handOverToBlaster(Game& g) {
    pke::end(g);
    blaster::begin(g);
}

}  // namespace game::hunt
