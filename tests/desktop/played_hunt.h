#pragma once
#include <vector>

#include "app/shared/input_state.h"
#include "engine/input.h"
#include "game/keys.h"

namespace desktop_testing {

// A whole hunt as a player at the desktop might play it, frame by frame: Play on the title,
// the pointer sweeping the room, the debug keys through every phase (Q to fill the meter,
// 1 blaster, 2 trap throw, 3 closing trap, 4 results), firing with a held click, arrows-style
// tilt, and the back key to the title at the end.
inline std::vector<engine::FrameInput> playedHunt() {
    namespace keys = game::keys;
    frontend::InputState s;
    std::vector<engine::FrameInput> frames;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) frames.push_back(s.nextFrame());
    };
    auto tap = [&](double x, double y) {
        s.touchDown(x, y);
        s.touchUp();
        run(2);
    };
    auto keyTap = [&](engine::Key k) {
        s.keyDown(k);
        s.keyUp(k);
        run(1);
    };
    run(3);
    tap(240, 540);  // Play
    run(5);
    for (int i = 0; i < 40; ++i) {
        s.setPointer(true, 60 + i * 9, 150 + (i % 7) * 30);
        run(1);
    }
    s.keyDown(keys::MeterUp);
    run(150);
    s.keyUp(keys::MeterUp);
    run(10);
    keyTap(keys::ToBlaster);  // straight to the blaster
    run(45);
    s.touchDown(240, 420);  // fire, sweeping the stream
    for (int i = 0; i < 60; ++i) {
        s.setPointer(true, 120 + (i % 20) * 12, 200 + (i % 9) * 15);
        s.touchMove(240, 420 + i % 3);
        run(1);
    }
    s.touchUp();
    run(20);
    s.setPointer(false);
    s.setTilt(0.12, 0.55);
    run(15);
    s.setTilt(-0.2, -0.6);
    run(15);
    keyTap(keys::ThrowTrap);
    run(80);
    keyTap(keys::CloseTrap);
    run(220);
    keyTap(keys::Results);
    run(200);
    keyTap(keys::Back);
    run(10);
    return frames;
}

}  // namespace desktop_testing
