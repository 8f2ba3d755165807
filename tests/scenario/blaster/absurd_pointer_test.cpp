// A pointer or a touch at figures no screen has (the protocol takes any finite number) must
// not drive the game's own figures out of the finite: found by the soak, where a pointer at
// the largest double put the blaster halfway there and the stream's far node past infinity.
#include <cmath>
#include <string>

#include "blaster_phase.h"

namespace {

using blaster_test::BlasterPhase;

class AbsurdPointer : public BlasterPhase {
  protected:
    // Runs frames one at a time, checking every figure of every entity, drawing and global.
    void framesChecked(int n, const std::string& at) {
        for (int f = 0; f < n; ++f) {
            d.frames(1);
            for (const engine::Entity* e : d.game().liveEntities())
                for (double v : {e->x, e->y, e->speed, e->direction})
                    ASSERT_TRUE(std::isfinite(v)) << e->kindName() << ", pointer at " << at;
            for (const engine::DrawOp& op : d.game().draw().ops())
                for (double v : {op.x, op.y, op.x1, op.y1, op.x2, op.y2, op.xscale, op.yscale})
                    ASSERT_TRUE(std::isfinite(v)) << "a drawing, pointer at " << at;
            d.game().v.each([&](std::string_view name, double v) {
                ASSERT_TRUE(std::isfinite(v)) << name << ", pointer at " << at;
            });
        }
    }
};

TEST_F(AbsurdPointer, KeepsEveryFigureFinite) {
    endEntrance();
    for (const std::string at :
         {"1e300 1e300", "1.7976931348623157e308 -0.005", "-1.7976931348623157e308 5",
          "4.9e-324 -1e300", "240 1.7976931348623157e308"}) {
        d.run("pointer " + at + "\npress " + at);
        framesChecked(5, at);
        d.run("move " + at + "\nrelease\npress 240 400");
        framesChecked(10, at);
        d.run("release\npointer off");
        framesChecked(2, at);
    }
}

}  // namespace
