#include "game/flow/title.h"

#include "game/flow/text_format.h"
#include "game/keys.h"

namespace game {

void TitleItem::created() {
    ativo = 0;
    setTimer(0, 2);
}

void TitleItem::timerFired(int n) {
    if (n == 0) ativo = 1;
}

std::string titleCaption(double totalghosts, double btmin, double btsec, double btmil) {
    return "ghosts captured: " + padded(totalghosts, 0, ' ') +
           "\nrecord: " + padded(btmin, 2, ' ') + ":" + padded(btsec, 2, ' ') + ":" +
           padded(btmil, 2, ' ');
}

void logo::created() {
    TitleItem::created();
    g().bannerRefresh();
}

void logo::draw() {
    auto& d = g().draw();
    drawSelf();
    d.setColour(engine::kBlack);
    d.setAlpha(0.3);
    d.rect(0, 620, 480, 670, true);
    d.setAlpha(0.4);
    d.rect(0, 620, 480, 800, true);
    d.setAlpha(1);
    d.setFont("font_caption");
    const std::string caption = titleCaption(v().totalghosts, v().btmin, v().btsec, v().btmil);
    d.setColour(engine::kBlack);
    d.text(242, 648, caption);
    d.setColour(engine::kWhite);
    d.text(240, 646, caption);
}

void logo::keyPressed(engine::Key k) {
    if (k == keys::Back && ativo == 1) g().endGame();
}

void btplay::touchPressedOn() {
    if (ativo == 1) g().gotoRoom(kRoomHunt);
}

void btsound::touchPressedOn() {
    if (ativo != 1) return;
    if (v().ligarsom == 0)
        v().ligarsom = 1;
    else if (v().ligarsom == 1)
        v().ligarsom = 0;
}

void btsound::draw() { g().draw().sprite(sprite, v().ligarsom == 1 ? 1 : 0, x, y); }

void btvibra::touchPressedOn() {
    if (ativo != 1) return;
    if (v().vibracaoativar == 0)
        v().vibracaoativar = 1;
    else if (v().vibracaoativar == 1)
        v().vibracaoativar = 0;
}

void btvibra::draw() { g().draw().sprite(sprite, v().vibracaoativar == 1 ? 1 : 0, x, y); }

void btreset::touchPressedOn() {
    if (ativo != 1) return;
    v().resetBestTime();
    g().saveRecords();
}

}  // namespace game
