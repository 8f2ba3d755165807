#include "game/globals.h"

#include "engine/rng.h"

namespace game {

void Globals::boot(engine::Rng& rng) {
    *this = Globals{};
    sorteiobg = rng.irandom(0, 2);
    besttime = 16200;
    btmil = btsec = btmin = 0;
    totalghosts = 0;
}

void Globals::runStart(engine::Rng& rng) {
    yourtime = 0;
    stoptimer = 0;
    ytmil = 0;
    ytsec = 0;
    ytmin = 0;
    sensibilidade = 2;
    medidorpke = 0;
    pkemodo = 1;
    atirando = 0;
    angulo = 0;
    distanciab2 = 0;
    distanciab2b = 0;
    raio1 = 50;
    raio2 = 20;
    velorbblue = 30;
    velorbred = 40;
    distanciaparaempurrar = 0;
    meempurre = 0;
    sparkangulo = 0;
    sorteiobg = rng.irandom(0, 2);
    nblasteresquenta = 0;
    gtled = 0;
    gtled2 = 0;
    gtled2ativ = 0;
    dicas = 1;
}

}  // namespace game
