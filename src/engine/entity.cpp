/*
 * Keeps an entity's motion, picture, timers and collision mask. Motion is stored as speed and
 * direction; its horizontal and vertical parts are worked out when asked for, and setVelocity()
 * turns such parts back into the stored pair. setSprite() looks up the record that the mask, the
 * frame count and the default drawing are read from, so an entity without one has no mask and
 * draws nothing. overlaps() and containsPoint() start from bbox() and then refine the answer for
 * circles.
 */
#include "engine/entity.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/geometry.h"
#include "engine/world.h"

namespace engine {

// As lengthdirX(speed, direction) and lengthdirY(speed, direction), bit for bit.
double Entity::hspeed() const { return lengthdirX(speed, heading_.of(direction)); }
double Entity::vspeed() const { return lengthdirY(speed, heading_.of(direction)); }

void Entity::setVelocity(double h, double v) {
    speed = maths::hypot(h, v);
    // A motion with no speed keeps its heading, as a stopped entity still faces somewhere.
    if (speed > 0) direction = pointDirection(0, 0, h, v);
}

void Entity::motionAdd(double dir, double spd) {
    // Both sums are complete before setVelocity() overwrites speed and direction. Speed 3 at 0
    // degrees plus 4 at 90 gives parts 3 and -4, so speed 5 at about 53 degrees.
    setVelocity(hspeed() + lengthdirX(spd, dir), vspeed() + lengthdirY(spd, dir));
}

void Entity::startRoute(const Route* route, double routeSpeed) {
    // An empty route counts as none, which keeps front() below valid. The route is held by
    // pointer, so it must outlive its use here.
    route_ = (route && !route->points.empty()) ? route : nullptr;
    routeSegment_ = 0;
    speed = routeSpeed;
    if (route_) {
        x = route_->points.front().x;
        y = route_->points.front().y;
    }
}

void Entity::setSprite(std::string_view name) {
    spriteInfo_ = world_ ? world_->assets().sprite(name) : nullptr;
    // The view comes from the asset record, not from the caller's characters, which may not last
    // beyond the call.
    sprite = spriteInfo_ ? std::string_view(spriteInfo_->name) : std::string_view{};
    if (spriteInfo_) imageSpeed = spriteInfo_->animSpeed;
}

void Entity::setTimer(int n, int frames) {
    // Stored as an absolute frame number: 5 frames set during frame 100 gives 105, and -1 means
    // stopped. n is not checked and must be 0 or 1.
    timerFire_[static_cast<std::size_t>(n)] = frames > 0 ? world_->frameNumber() + frames : -1;
    if (frames > 0) world_->timerSet(timerFire_[static_cast<std::size_t>(n)]);
}

void Entity::destroy() { world_->destroy(this); }

bool Entity::hasMask() const { return spriteInfo_ && spriteInfo_->mask.shape != Mask::Shape::None; }

BBox Entity::bbox() const {
    if (!hasMask()) return {x, y, x, y};
    const Mask& m = spriteInfo_->mask;
    const double sx = maskFollowsImageScale ? xscale : maskXscale;
    const double sy = maskFollowsImageScale ? yscale : maskYscale;
    if (m.shape == Mask::Shape::Circle) {
        const double rx = m.radius * std::fabs(sx), ry = m.radius * std::fabs(sy);
        return {x - rx, y - ry, x + rx, y + ry};
    }
    // Negative scales mirror the box; min and max of the scaled corners keep it proper.
    const double ax = m.left * sx, bx = m.right * sx;
    const double ay = m.top * sy, by = m.bottom * sy;
    return {x + std::min(ax, bx), y + std::min(ay, by), x + std::max(ax, bx), y + std::max(ay, by)};
}

bool Entity::containsPoint(double px, double py) const {
    if (!hasMask()) return false;
    const BBox b = bbox();
    if (spriteInfo_->mask.shape == Mask::Shape::Circle) {
        const double rx = (b.right - b.left) / 2, ry = (b.bottom - b.top) / 2;
        // A mask scaled to nothing holds no point; leaving here also avoids dividing by zero.
        if (rx <= 0 || ry <= 0) return false;
        const double dx = (px - x) / rx, dy = (py - y) / ry;
        return dx * dx + dy * dy <= 1;
    }
    return px >= b.left && px <= b.right && py >= b.top && py <= b.bottom;
}

int Entity::frameIndex() const {
    if (!spriteInfo_) return 0;
    const int n = spriteInfo_->frames;
    const int f = static_cast<int>(std::floor(imageIndex));
    if (f >= 0 && f < n) return f;  // the animation keeps it so: no division then
    // The remainder keeps the sign of f, hence the second step: for f = -1 and n = 4, -1 + 4 gives
    // frame 3.
    return ((f % n) + n) % n;
}

void Entity::drawSelf() {
    if (!spriteInfo_) return;
    world_->draw().sprite(sprite, frameIndex(), x, y, xscale, yscale, angle, blend, alpha);
}

namespace {
bool isCircle(const Entity& e) { return e.spriteInfo()->mask.shape == Mask::Shape::Circle; }

bool circleBox(const BBox& c, const BBox& box) {
    const double cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
    const double r = (c.right - c.left) / 2;
    // The box's nearest point to the centre; a centre inside the box is its own nearest point, at
    // distance 0.
    const double nx = std::clamp(cx, box.left, box.right);
    const double ny = std::clamp(cy, box.top, box.bottom);
    return (cx - nx) * (cx - nx) + (cy - ny) * (cy - ny) <= r * r;
}
}  // namespace

bool overlaps(const Entity& a, const Entity& b) {
    if (!a.hasMask() || !b.hasMask()) return false;
    const BBox ba = a.bbox(), bb = b.bbox();
    // Strict comparisons, so boxes that only share an edge go on to the tests below.
    if (ba.left > bb.right || bb.left > ba.right || ba.top > bb.bottom || bb.top > ba.bottom)
        return false;
    const bool ca = isCircle(a), cb = isCircle(b);
    if (ca && cb) {
        const double ra = (ba.right - ba.left) / 2, rb = (bb.right - bb.left) / 2;
        const double dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy <= (ra + rb) * (ra + rb);
    }
    if (ca) return circleBox(ba, bb);
    if (cb) return circleBox(bb, ba);
    return true;
}

}  // namespace engine
