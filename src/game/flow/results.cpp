#include "game/flow/results.h"

#include <string>

#include "engine/approx.h"
#include "game/flow/text_format.h"
#include "game/keys.h"

namespace game {

namespace {
constexpr double kRestX = 240;

// Every text of the game: black shadow 2 right and 2 down, then white on its point.
void shadowed(Game& g, std::string_view font, double x, double y, const std::string& text) {
    auto& d = g.draw();
    d.setFont(font);
    d.setColour(engine::kBlack);
    d.text(x + 2, y + 2, text);
    d.setColour(engine::kWhite);
    d.text(x, y, text);
}
}  // namespace

void resultadosfinais::created() { setTimer(0, 60); }

void resultadosfinais::timerFired(int n) {
    if (n != 0) return;
    // The count rises as its text appears, before the save below reads it.
    g().create<totalghosts>(800, 350);
    g().create<youtimer>(1000, 550);
    g().create<pressanykey>(1200, 700);
    // Only the frames decide; a hunt that ties the best leaves the stored figures alone.
    if (engine::approxLt(v().yourtime, v().besttime)) {
        v().besttime = v().yourtime;
        v().btmil = v().ytmil;
        v().btsec = v().ytsec;
        v().btmin = v().ytmin;
    }
    g().saveRecords();
}

void resultadosfinais::draw() {
    if (engine::approxEq(v().besttime, v().yourtime))
        g().draw().sprite("spr_newrecord", 0, 100, 210);
}

void SlidingText::created() { motionSet(180, 30); }

void SlidingText::step() {
    if (engine::approxLt(x, kRestX)) {
        x = kRestX;
        speed = 0;
    }
}

// The prompt passes exactly over 240 one frame before it overshoots (1200 - 32 * 30), so
// "at 240" alone would answer a touch while it still slides; at rest means stopped there.
bool SlidingText::atRest() const { return engine::approxEq(x, kRestX) && speed == 0; }

void totalghosts::created() {
    SlidingText::created();
    v().totalghosts += 1;
}

void totalghosts::draw() {
    shadowed(g(), "font_results", x, y, "ghosts\ncaptured:\n" + padded(v().totalghosts, 1, '0'));
}

void youtimer::draw() {
    const std::string time = clockText(v().ytmin, v().ytsec, v().ytmil, '0');
    shadowed(g(), "font_results", x, y, "your\ntime\n" + time);
}

void pressanykey::touchPressed() {
    if (atRest()) g().gotoRoom(kRoomTitle);
}

void pressanykey::keyPressed(engine::Key k) {
    if (k == keys::Back && atRest()) g().gotoRoom(kRoomTitle);
}

void pressanykey::draw() { shadowed(g(), "font_caption", x, y, "Press to continue"); }

}  // namespace game
