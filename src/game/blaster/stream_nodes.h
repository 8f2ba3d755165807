#pragma once
#include "game/obj.h"

namespace game {

// Points along the line from the stream tip toward the cursor; the strands pass through
// the "m" nodes and the orbs circle the "h" nodes. They draw nothing: like the orbs, they
// have no picture of their own.
struct StreamNode : Obj {
    void step() override;

  protected:
    virtual double reach() const = 0;  // distance from the tip along the aim
};

struct b2h1 : StreamNode {
    static constexpr std::string_view kName = "b2h1";
    double reach() const override { return v().distanciab2 * 1; }
};
struct b2h2 : StreamNode {
    static constexpr std::string_view kName = "b2h2";
    double reach() const override { return v().distanciab2 * 2; }
};
struct b2h3 : StreamNode {
    static constexpr std::string_view kName = "b2h3";
    double reach() const override { return v().distanciab2 * 3; }
};
struct b2m1 : StreamNode {
    static constexpr std::string_view kName = "b2m1";
    double reach() const override { return v().distanciab2b * 3; }
};
struct b2m2 : StreamNode {
    static constexpr std::string_view kName = "b2m2";
    double reach() const override { return v().distanciab2b * 5; }
};

// The strands' control points: each circles its node clockwise on the screen, the blue
// ones at radius raio1, the red ones at raio2.
struct StreamOrb : Obj {
    void created() override { rotangulo = startAngle(); }
    void step() override;
    void vars(engine::VarSink& s) const override { report(s, "rotangulo", rotangulo); }

    double rotangulo = 0;

  protected:
    virtual int node() const = 0;  // the kind id of the node it circles
    virtual bool blue() const = 0;
    virtual double startAngle() const = 0;
};

#define GH_STREAM_ORB(kind, nodeKind, isBlue, start)                   \
    struct kind : StreamOrb {                                          \
        static constexpr std::string_view kName = #kind;               \
        int node() const override { return g().kindIdOf<nodeKind>(); } \
        bool blue() const override { return isBlue; }                  \
        double startAngle() const override { return start; }           \
    }
// Blue and red start on opposite sides of a node, alternating from node to node, so the
// strands cross.
GH_STREAM_ORB(h1orb_blue, b2h1, true, 0);
GH_STREAM_ORB(h1orb_red, b2h1, false, 180);
GH_STREAM_ORB(h2orb_blue, b2h2, true, 180);
GH_STREAM_ORB(h2orb_red, b2h2, false, 0);
GH_STREAM_ORB(h3orb_blue, b2h3, true, 0);
GH_STREAM_ORB(h3orb_red, b2h3, false, 180);
#undef GH_STREAM_ORB

}  // namespace game
