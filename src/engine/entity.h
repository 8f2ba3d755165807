#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets.h"
#include "engine/drawlist.h"
#include "engine/geometry.h"
#include "engine/input.h"

namespace engine {

class World;
using EntityId = std::uint32_t;

struct BBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A stored route: a polyline an entity follows at a given speed, stopping at its end.
struct Route {
    struct Point {
        double x, y;
    };
    std::vector<Point> points;  // in screen coordinates
};

// Receives an entity's own variables by name, for dumps.
class VarSink {
  public:
    virtual ~VarSink() = default;
    virtual void var(std::string_view name, double value) = 0;
};

// An entity of the game. A kind derives from it and overrides only the handlers it has.
//
// Handler contract (the frame runs them in this order, see World::frame):
//  - created(): runs at once inside create(), before create() returns.
//  - destroyed(): runs at once inside destroy(); afterwards the entity takes no further part
//    in the frame; its memory is reclaimed after the frame.
//  - timerFired(n): timer n (0 or 1) set to k frames during frame f fires in the timer phase of
//    frame f + k (timer 0 before timer 1). Setting k <= 0 stops it.
//  - keyPressed / keyHeld, touchPressed (anywhere), touchPressedOn (a press that begins on
//    this entity's mask), touchHeld (every frame a touch is down), touchReleased.
//  - step(): the per-frame step; entities made during the step phase are stepped after those
//    already stepped, in the same frame.
//  - then the engine moves every entity: speed -= friction (never below 0), then moves.
//  - collide(other): for every overlapping pair whose kinds were registered to collide.
//  - leftRoom(): every frame the entity's mask box lies wholly outside the room.
//  - endStep(), then animation advance with animationEnded(), then draw().
class Entity {
  private:
    // First in the object, so that what every pass of the frame reads of an entity (its
    // life, timers, route, picture and motion) shares its first cache lines.
    friend class World;
    bool alive_ = true;
    int kind_ = -1;
    std::uint32_t hooks_ = kAllHooks;
    std::array<std::int64_t, 2> timerFire_{-1, -1};
    const Route* route_ = nullptr;
    const SpriteInfo* spriteInfo_ = nullptr;
    // The cosine and sine of `direction`, kept while it holds (most motions keep their
    // heading for many frames).
    mutable SinCosCache heading_;

  public:
    virtual ~Entity() = default;

    EntityId id() const { return id_; }
    int kind() const { return kind_; }
    std::string_view kindName() const { return kindName_; }
    bool alive() const { return alive_; }
    World& world() const { return *world_; }

    // Position and motion.
    double x = 0, y = 0;
    double speed = 0, direction = 0, friction = 0;
    double hspeed() const;
    double vspeed() const;
    void setVelocity(double h, double v);
    void motionSet(double dir, double spd) {
        direction = dir;
        speed = spd;
    }
    void motionAdd(double dir, double spd);  // vector sum of motions
    void startRoute(const Route* route, double routeSpeed);
    bool onRoute() const { return route_ != nullptr; }

    // Picture.
    std::string_view sprite;  // empty: none
    double imageIndex = 0, imageSpeed = 0;
    double xscale = 1, yscale = 1, angle = 0;
    Colour blend = kWhite;
    double alpha = 1;
    void setSprite(std::string_view name);
    const SpriteInfo* spriteInfo() const { return spriteInfo_; }
    // Mask scale: by default the picture's scale; a kind may keep its own.
    double maskXscale = 1, maskYscale = 1;
    bool maskFollowsImageScale = true;

    // Timers.
    void setTimer(int n, int frames);
    bool timerRunning(int n) const { return timerFire_[static_cast<std::size_t>(n)] >= 0; }

    void destroy();
    BBox bbox() const;
    bool hasMask() const;
    bool containsPoint(double px, double py) const;

    virtual void created() {}
    virtual void destroyed() {}
    virtual void timerFired(int) {}
    virtual void keyPressed(Key) {}
    virtual void keyHeld(Key) {}
    virtual void touchPressed() {}
    virtual void touchPressedOn() {}
    virtual void touchHeld() {}
    virtual void touchReleased() {}
    virtual void step() {}
    virtual void collide(Entity&) {}
    virtual void leftRoom() {}
    virtual void endStep() {}
    virtual void animationEnded() {}
    virtual void draw() { drawSelf(); }
    virtual void vars(VarSink&) const {}

    // The default drawing: the own picture at the position and animation frame.
    void drawSelf();
    int frameIndex() const;

    // The handlers a kind overrides, one bit each, so the frame skips a pass over the
    // kinds that would only run the empty default.
    enum Hook : std::uint32_t {
        kKeyPressed = 1u << 0,
        kKeyHeld = 1u << 1,
        kTouchPressed = 1u << 2,
        kTouchPressedOn = 1u << 3,
        kTouchHeld = 1u << 4,
        kTouchReleased = 1u << 5,
        kStep = 1u << 6,
        kLeftRoom = 1u << 7,
        kEndStep = 1u << 8,
        kDraw = 1u << 9,  // its own draw(): without it, the default picture, if it has one
        kAllHooks = (1u << 10) - 1,
    };
    // A kind T overrides a handler when naming it through T finds a member of T or of a
    // class between T and Entity: the member's class shows in the pointer's type.
    template <class T>
    static constexpr std::uint32_t hooksOf() {
        std::uint32_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::keyPressed), void (Entity::*)(Key)>)
            h |= kKeyPressed;
        if constexpr (!std::is_same_v<decltype(&T::keyHeld), void (Entity::*)(Key)>) h |= kKeyHeld;
        if constexpr (!std::is_same_v<decltype(&T::touchPressed), void (Entity::*)()>)
            h |= kTouchPressed;
        if constexpr (!std::is_same_v<decltype(&T::touchPressedOn), void (Entity::*)()>)
            h |= kTouchPressedOn;
        if constexpr (!std::is_same_v<decltype(&T::touchHeld), void (Entity::*)()>) h |= kTouchHeld;
        if constexpr (!std::is_same_v<decltype(&T::touchReleased), void (Entity::*)()>)
            h |= kTouchReleased;
        if constexpr (!std::is_same_v<decltype(&T::step), void (Entity::*)()>) h |= kStep;
        if constexpr (!std::is_same_v<decltype(&T::leftRoom), void (Entity::*)()>) h |= kLeftRoom;
        if constexpr (!std::is_same_v<decltype(&T::endStep), void (Entity::*)()>) h |= kEndStep;
        if constexpr (!std::is_same_v<decltype(&T::draw), void (Entity::*)()>) h |= kDraw;
        return h;
    }
    bool has(Hook h) const { return (hooks_ & h) != 0; }

  private:
    World* world_ = nullptr;
    EntityId id_ = 0;
    std::size_t slot_ = 0;  // its place in the world's store
    std::size_t routeSegment_ = 0;
    std::string_view kindName_;
};

bool overlaps(const Entity& a, const Entity& b);

}  // namespace engine
