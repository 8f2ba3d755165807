// The hunt's clock as the search shows it, and the "CHANGE MODE" button.
#include <gtest/gtest.h>

#include <map>

#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;
using platform::Event;

// The clock's white figures (its black shadow sits two units off).
std::string clockText(SearchDriver& d) {
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.colour == engine::kWhite && op.x == 60 &&
            op.y == 780)
            return op.text;
    return "";
}

TEST(HuntClock, ShowsTheFiguresOfItsFirstTwoSeconds) {
    const std::map<int, std::string> expected = {
        {1, "00:00:03"}, {30, "00:00:00"}, {31, "00:01:03"}, {60, "00:01:00"}, {61, "00:02:03"}};
    SearchDriver d;  // hunt frame 1 has run
    for (int frame = 1; frame <= 61; ++frame) {
        if (frame > 1) d.frameAway();
        auto it = expected.find(frame);
        if (it == expected.end()) continue;
        EXPECT_EQ(clockText(d), it->second) << "frame " << frame;
        char figures[16];
        std::snprintf(figures, sizeof figures, "%02d:%02d:%02d", static_cast<int>(d.v().ytmin),
                      static_cast<int>(d.v().ytsec), static_cast<int>(d.v().ytmil));
        EXPECT_EQ(figures, it->second) << "frame " << frame;
        EXPECT_EQ(d.v().yourtime, frame);
    }
}

struct Call {
    Event::Op op;
    std::string sound;
    int effect;
    bool operator==(const Call&) const = default;
};

std::vector<Call> calls(SearchDriver& d) {
    std::vector<Call> out;
    for (const auto& e : d.takeEvents()) out.push_back({e.op, e.name, e.effect});
    return out;
}

TEST(ChangeMode, EachPressSwapsOnceWithASwapSoundAndTwoPulses) {
    SearchDriver d;
    d.frameAway();  // frame 2 launches the first ball; it lands long after
    d.takeEvents();
    const std::vector<Call> press = {{Event::Op::Haptic, "", 15},
                                     {Event::Op::Sound, "snd_swap", 0},
                                     {Event::Op::Haptic, "", 99}};
    d.tap(240, 592);
    EXPECT_EQ(d.v().pkemodo, 2);
    EXPECT_EQ(calls(d), press);
    EXPECT_EQ(d.count("pkebrilho"), 1);
    d.tap(240, 592);
    EXPECT_EQ(d.v().pkemodo, 1);
    EXPECT_EQ(calls(d), press);
}

TEST(ChangeMode, WithSoundOffThePulsesStillCome) {
    SearchDriver d;
    d.v().ligarsom = 0;
    d.takeEvents();
    d.tap(240, 592);
    EXPECT_EQ(d.v().pkemodo, 2);
    EXPECT_EQ(calls(d),
              (std::vector<Call>{{Event::Op::Haptic, "", 15}, {Event::Op::Haptic, "", 99}}));
}

TEST(ChangeMode, TheLabelIsSmallAndBlackOnTheButton) {
    SearchDriver d;
    const engine::DrawOp* label = nullptr;
    for (const auto& op : d.game().draw().ops())
        if (op.kind == engine::DrawOp::Kind::Text && op.text == "CHANGE MODE") label = &op;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font, "font_pkemini");
    EXPECT_EQ(label->colour, engine::kBlack);
    EXPECT_EQ(label->x, 240);
    EXPECT_EQ(label->y, 592);
}

}  // namespace
