#pragma once
#include <string_view>

namespace engine {
class Rng;
}

namespace game {

// The game-wide named numbers through which the entity kinds talk to each other.
struct Globals {
    double medidorpke = 0;  // PKE reading; 100 or more: the ghost is located
    double pkemodo = 1;     // meter mode: 1 senses `ghost`, 2 senses `ghost2`
    double sensibilidade = 2;
    double sorteiobg = 0;         // backdrop frame of the search, 0..2
    double dicas = 1;             // tips switch
    double ligarsom = 1;          // sound switch
    double vibracaoativar = 1;    // haptics switch
    double atirando = 0;          // firing flag
    double nblasteresquenta = 0;  // blaster heat, 0..10.5
    double angulo = 0;
    double distanciab2 = 0;
    double distanciab2b = 0;
    double raio1 = 50;
    double raio2 = 20;
    double velorbblue = 30;
    double velorbred = 40;
    double distanciaparaempurrar = 0;
    double meempurre = 0;  // push counter
    double sparkangulo = 0;
    double gtled = 0;
    double gtled2 = 0;
    double gtled2ativ = 0;
    double stoptimer = 0;
    double yourtime = 0;
    double ytmil = 0;
    double ytsec = 0;
    double ytmin = 0;
    double besttime = 16200;
    double btmil = 0;
    double btsec = 0;
    double btmin = 0;
    double totalghosts = 0;

    // Boot values of every global (the records are then read over the last five).
    void boot(engine::Rng& rng);
    // The run-start reset, in its order; records and settings are left alone.
    void runStart(engine::Rng& rng);

    // Every global by name, in table order, for dumps.
    template <class F>
    void each(F&& f) const;
};

template <class F>
void Globals::each(F&& f) const {
    f("medidorpke", medidorpke);
    f("pkemodo", pkemodo);
    f("sensibilidade", sensibilidade);
    f("sorteiobg", sorteiobg);
    f("dicas", dicas);
    f("ligarsom", ligarsom);
    f("vibracaoativar", vibracaoativar);
    f("atirando", atirando);
    f("nblasteresquenta", nblasteresquenta);
    f("angulo", angulo);
    f("distanciab2", distanciab2);
    f("distanciab2b", distanciab2b);
    f("raio1", raio1);
    f("raio2", raio2);
    f("velorbblue", velorbblue);
    f("velorbred", velorbred);
    f("distanciaparaempurrar", distanciaparaempurrar);
    f("meempurre", meempurre);
    f("sparkangulo", sparkangulo);
    f("gtled", gtled);
    f("gtled2", gtled2);
    f("gtled2ativ", gtled2ativ);
    f("stoptimer", stoptimer);
    f("yourtime", yourtime);
    f("ytmil", ytmil);
    f("ytsec", ytsec);
    f("ytmin", ytmin);
    f("besttime", besttime);
    f("btmil", btmil);
    f("btsec", btsec);
    f("btmin", btmin);
    f("totalghosts", totalghosts);
}

}  // namespace game
