#pragma once
#include "engine/geometry.h"
#include "game/blaster/bezier.h"
#include "game/obj.h"

namespace game {

// The stream tip at the blaster's muzzle. It leads the chain of nodes and orbs and draws
// the whole stream: a writhing blue and red braid to the cursor, or, with the caught ghost
// far to the side, a single whipping strand each way that winds up the push counter.
struct sbponta : Obj {
    static constexpr std::string_view kName = "sbponta";
    static constexpr double kPushDistance = 150;

    void created() override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "muzzleFrame", muzzleFrame); }

    double muzzleFrame = 0;

    // The sine and cosine of the aim (the global angulo): the tip and every node steer by it,
    // so it is found once a frame.
    const engine::maths::SinCos& aim() const { return aim_.of(v().angulo); }

  private:
    mutable engine::SinCosCache aim_;
    stream::Point position(int kind) const;
    template <class T>
    stream::Point position() const {
        return position(g().kindIdOf<T>());
    }
    void drawMuzzle();
    void drawBraid(stream::Point end);
    void drawWhip(stream::Point cursor, stream::Point ghost);
};

}  // namespace game
