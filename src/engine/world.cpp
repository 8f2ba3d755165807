#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/approx.h"
#include "engine/geometry.h"

namespace engine {

World::World(const Assets& assets) : assets_(assets) {}
World::~World() = default;

void World::registerKind(KindInfo info) {
    const int id = static_cast<int>(kinds_.size());
    if (kinds_.size() >= kMaxKinds) throw std::length_error("too many entity kinds");
    kindIds_[info.name] = id;
    kinds_.push_back(std::move(info));
    drawOrderStale_ = true;
    liveCount_.push_back(0);
    firstLive_.push_back(nullptr);
    // Resolve collision partners lazily: partners may register later.
    for (auto& k : kinds_) {
        k.collidesWithIds.clear();
        for (auto name : k.collidesWith)
            if (auto it = kindIds_.find(name); it != kindIds_.end())
                k.collidesWithIds.push_back(it->second);
    }
}

int World::kindId(std::string_view name) const {
    auto it = kindIds_.find(name);
    return it == kindIds_.end() ? -1 : it->second;
}

std::size_t World::nextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::unknownKind(std::string_view name) {
    throw std::invalid_argument("unknown entity kind: " + std::string(name));
}

int World::requireKind(std::string_view name) const {
    const int id = kindId(name);
    if (id < 0) unknownKind(name);
    return id;
}

Entity* World::create(int kind, double x, double y) {
    const auto id = static_cast<std::size_t>(kind);
    std::unique_ptr<Entity> owned = kinds_.at(id).make();
    Entity* e = owned.get();
    e->world_ = this;
    e->id_ = nextId_++;
    e->kind_ = kind;
    e->hooks_ = kinds_[id].hooks;
    e->kindName_ = kinds_[id].name;
    e->x = x;
    e->y = y;
    e->setSprite(e->kindName_);
    e->slot_ = entities_.size();
    entities_.push_back(std::move(owned));
    slots_.push_back(liveWord(kind));
    // The store keeps creation order, so a newcomer is the first of its kind only when no
    // other of its kind lives.
    if (liveCount_[id]++ == 0) firstLive_[id] = e;
    e->created();
    return e;
}

void World::destroy(Entity* e) {
    if (!e || !e->alive_) return;
    e->alive_ = false;
    slots_[e->slot_] = 0;
    ++destroyedSinceCompact_;
    const auto kind = static_cast<std::size_t>(e->kind_);
    --liveCount_[kind];
    if (firstLive_[kind] == e) firstLive_[kind] = nullptr;  // found afresh when next asked
    e->destroyed();
}

void World::destroyAll(int kind) {
    const std::uint32_t word = liveWord(kind);
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (slots_[i] == word) destroy(entities_[i].get());
}

int World::count(int kind) const { return liveCount_.at(static_cast<std::size_t>(kind)); }

Entity* World::findFirst(int kind) const {
    const auto k = static_cast<std::size_t>(kind);
    if (liveCount_.at(k) == 0) return nullptr;
    const std::uint32_t word = liveWord(kind);
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (slots_[i] == word) return firstLive_[k] = entities_[i].get();
    return nullptr;
}

Entity* World::overlapping(const Entity& self, int kind) const {
    if (liveCount_.at(static_cast<std::size_t>(kind)) == 0) return nullptr;
    const std::uint32_t word = liveWord(kind);
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity* e = entities_[i].get();
        if (slots_[i] == word && e != &self && overlaps(self, *e)) return e;
    }
    return nullptr;
}

Entity* World::find(EntityId id) const {
    for (const auto& e : entities_)
        if (e->id_ == id && e->alive_) return e.get();
    return nullptr;
}

std::vector<const Entity*> World::liveEntities() const {
    std::vector<const Entity*> out;
    for (const auto& e : entities_)
        if (e->alive_) out.push_back(e.get());
    return out;
}

void World::defineRoom(Room room) {
    std::string name = room.name;
    rooms_[name] = std::move(room);
}

void World::start(std::string_view firstRoom) {
    // Collision partners are named before every kind is registered; by now all must be.
    for (const auto& k : kinds_)
        for (auto partner : k.collidesWith) requireKind(partner);
    pendingRoom_ = std::string(firstRoom);
    while (!pendingRoom_.empty() && !ended_) enterRoom(std::exchange(pendingRoom_, {}));
}

void World::gotoRoom(std::string_view room) { pendingRoom_ = std::string(room); }

void World::endGame() {
    if (ended_) return;
    ended_ = true;
    gameEnded();
}

void World::enterRoom(const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) throw std::invalid_argument("unknown room: " + name);
    if (!room_.empty()) leavingRoom(room_);
    // Leaving a room discards its entities without their destruction handlers.
    for (auto& e : entities_)
        if (e->alive_) {
            e->alive_ = false;
            --liveCount_[static_cast<std::size_t>(e->kind_)];
        }
    entities_.clear();
    slots_.clear();
    destroyedSinceCompact_ = 0;
    drawOrderStale_ = true;
    std::fill(firstLive_.begin(), firstLive_.end(), nullptr);
    room_ = name;
    roomEntered(room_);
    const Room& room = it->second;
    for (const auto& p : room.placed) create(p.kind, p.x, p.y);
    if (room.onCreate) room.onCreate();
}

// Index-based: kinds may create entities while we walk; new ones are visited too. The store's
// rows are looked up again only after a handler has run (it may have grown them), so the
// entities passed over cost a load and a test each.
template <class F>
void World::forEachLive(F&& f) {
    walk([](std::uint32_t word) { return word != 0; }, f);
}

template <class F>
void World::forEachLiveWith(std::uint32_t hook, F&& f) {
    walk([hook](std::uint32_t word) { return (word & hook) != 0; }, f);
}

template <class Pick, class F>
void World::walk(Pick pick, F& f) {
    const std::uint32_t* words = slots_.data();
    std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!pick(words[i])) continue;
        f(*entities_[i]);
        words = slots_.data();
        n = slots_.size();
    }
}

namespace {

void followRoute(Entity& e, const Route& route, std::size_t& segment, bool& done) {
    double left = e.speed;
    while (left > 0 && segment + 1 < route.points.size()) {
        const auto& to = route.points[segment + 1];
        const double d = pointDistance(e.x, e.y, to.x, to.y);
        if (d <= left) {
            e.x = to.x;
            e.y = to.y;
            left -= d;
            ++segment;
        } else {
            const double dir = pointDirection(e.x, e.y, to.x, to.y);
            e.direction = dir;
            e.x += lengthdirX(left, dir);
            e.y += lengthdirY(left, dir);
            left = 0;
        }
    }
    done = segment + 1 >= route.points.size();
}

}  // namespace

void World::frame(const FrameInput& input) {
    if (ended_) return;
    ++frame_;
    frameBegun();
    // A front end may pass on any figure; the game never sees one past every screen.
    input_ = withinReach(input);

    // 1. Timers: timer 0 before timer 1. The pass runs only in a frame some timer may fire
    // in, and finds the next such frame as it goes (a handler setting a timer says so too).
    if (frame_ >= nextTimer_) {
        nextTimer_ = std::numeric_limits<std::int64_t>::max();
        forEachLive([&](Entity& e) {
            if (e.timerFire_[0] == frame_ || e.timerFire_[1] == frame_)
                for (int t = 0; t < 2 && e.alive_; ++t) {
                    if (e.timerFire_[static_cast<std::size_t>(t)] == frame_) {
                        e.timerFire_[static_cast<std::size_t>(t)] = -1;
                        e.timerFired(t);
                    }
                }
            for (const std::int64_t fire : e.timerFire_)
                if (fire > frame_) timerSet(fire);
        });
    }

    // 2. Keys and touches.
    for (std::size_t k = 0; k < kKeySlots; ++k)
        if (input.keyPressed[k])
            forEachLiveWith(Entity::kKeyPressed,
                            [&](Entity& e) { e.keyPressed(static_cast<Key>(k)); });
    for (std::size_t k = 0; k < kKeySlots; ++k)
        if (input.keyHeld[k])
            forEachLiveWith(Entity::kKeyHeld, [&](Entity& e) { e.keyHeld(static_cast<Key>(k)); });
    if (input.touchPressed) {
        forEachLiveWith(Entity::kTouchPressed, [&](Entity& e) { e.touchPressed(); });
        forEachLiveWith(Entity::kTouchPressedOn, [&](Entity& e) {
            if (e.containsPoint(input.touchX, input.touchY)) e.touchPressedOn();
        });
    }
    if (input.touchHeld) forEachLiveWith(Entity::kTouchHeld, [&](Entity& e) { e.touchHeld(); });
    if (input.touchReleased)
        forEachLiveWith(Entity::kTouchReleased, [&](Entity& e) { e.touchReleased(); });

    // 3. Steps.
    forEachLiveWith(Entity::kStep, [&](Entity& e) { e.step(); });

    // 4. Motion: friction first (never below 0), then the move.
    forEachLive([&](Entity& e) {
        if (e.route_) {
            bool done = false;
            followRoute(e, *e.route_, e.routeSegment_, done);
            if (done) {
                e.route_ = nullptr;
                e.speed = 0;
            }
            return;
        }
        if (e.friction != 0) {
            e.speed = e.speed - e.friction;
            // Rounding must not leave a ghost of speed behind: what is within tolerance of
            // zero is zero, so "comes to rest" tests hold on the frame the maths says.
            if (approxLe(e.speed, 0)) e.speed = 0;
        }
        if (e.speed != 0) {
            // As hspeed() and vspeed(), from one look at the heading: the same bits, and no
            // call the walk has to assume changes the store.
            const maths::SinCos& heading = e.heading_.of(e.direction);
            e.x += lengthdirX(e.speed, heading);
            e.y += lengthdirY(e.speed, heading);
        }
    });

    // 5. Overlaps, then left-the-room.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        if ((slots_[i] & kCollides) == 0) continue;
        const auto& partners =
            kinds_[static_cast<std::size_t>(kindOfWord(slots_[i]))].collidesWithIds;
        for (int pid : partners) {
            if (liveCount_[static_cast<std::size_t>(pid)] == 0) continue;
            const std::uint32_t word = liveWord(pid);
            Entity& e = *entities_[i];
            for (std::size_t j = 0; j < entities_.size() && e.alive_; ++j) {
                Entity& o = *entities_[j];
                if (slots_[j] == word && &o != &e && overlaps(e, o)) e.collide(o);
            }
        }
    }
    forEachLiveWith(Entity::kLeftRoom, [&](Entity& e) {
        const BBox b = e.bbox();
        if (b.right < 0 || b.left > kRoomWidth || b.bottom < 0 || b.top > kRoomHeight) e.leftRoom();
    });

    // 6. End of frame.
    forEachLiveWith(Entity::kEndStep, [&](Entity& e) { e.endStep(); });

    // 7. Animation.
    forEachLive([&](Entity& e) {
        if (!e.spriteInfo_ || e.imageSpeed == 0) return;
        e.imageIndex += e.imageSpeed;
        const double n = e.spriteInfo_->frames;
        if (e.imageIndex >= n - kTolerance) {
            e.imageIndex = std::max(0.0, e.imageIndex - n);
            e.animationEnded();
        }
    });

    // 8. Drawing: deeper first, creation order among equals.
    draw_.beginFrame();
    if (drawOrderStale_)
        orderForDrawing();
    else if (ordered_ < slots_.size())
        placeNewcomers();
    for (std::size_t i : drawOrder_) {
        const std::uint32_t word = slots_[i];
        if (word == 0) continue;  // destroyed by an earlier drawing
        Entity& e = *entities_[i];
        // A kind drawing only its picture draws nothing without one: no call at all then.
        if ((word & Entity::kDraw) != 0)
            e.draw();
        else if (e.spriteInfo_)
            e.drawSelf();
    }
    drewEntities();

    compact();
    while (!pendingRoom_.empty() && !ended_) enterRoom(std::exchange(pendingRoom_, {}));
}

// A counting sort on the place of each kind's depth: one walk to count, one to place, in
// creation order, so it is stable. The order then holds as the store changes: a newcomer,
// the last of the store, goes at the end of its depth's run (placeNewcomers), compaction
// renumbers the order with the store (compact), and one destroyed in between keeps its place
// and is passed over.
void World::orderForDrawing() {
    drawOrderStale_ = false;
    if (depthRank_.size() != kinds_.size()) rankDepths();
    rankEnd_.assign(rankEnd_.size(), 0);
    std::size_t live = 0;
    for (const std::uint32_t word : slots_)
        if (word != 0) {
            ++rankEnd_[rankOf(word) + 1];
            ++live;
        }
    for (std::size_t r = 1; r < rankEnd_.size(); ++r) rankEnd_[r] += rankEnd_[r - 1];
    drawOrder_.resize(live);
    // Each place's count, from its start, ends at its end.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] != 0) drawOrder_[rankEnd_[rankOf(slots_[i])]++] = i;
    ordered_ = slots_.size();
}

void World::placeNewcomers() {
    for (std::size_t i = ordered_; i < slots_.size(); ++i) {
        if (slots_[i] == 0) continue;  // created and destroyed since
        const std::size_t rank = rankOf(slots_[i]);
        drawOrder_.insert(drawOrder_.begin() + static_cast<std::ptrdiff_t>(rankEnd_[rank]), i);
        for (std::size_t r = rank; r < rankEnd_.size(); ++r) ++rankEnd_[r];
    }
    ordered_ = slots_.size();
}

void World::rankDepths() {
    std::vector<int> depths;
    for (const auto& k : kinds_) depths.push_back(k.depth);
    std::sort(depths.begin(), depths.end(), std::greater<>());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    depthRank_.clear();
    for (const auto& k : kinds_)
        depthRank_.push_back(
            static_cast<int>(std::find(depths.begin(), depths.end(), k.depth) - depths.begin()));
    rankEnd_.assign(depths.size() + 1, 0);
}

void World::compact() {
    // The destroyed wait in the store, passed over by every walk, until they are a quarter of
    // it: a frame that destroys one then costs no walk through the store to close the gap.
    if (destroyedSinceCompact_ == 0 || destroyedSinceCompact_ * 4 < entities_.size()) return;
    destroyedSinceCompact_ = 0;
    const bool keepOrder = !drawOrderStale_;
    if (keepOrder) {
        // The destroyed leave the order; each place's end is counted again.
        std::fill(rankEnd_.begin(), rankEnd_.end(), 0);
        std::size_t kept = 0;
        for (const std::size_t i : drawOrder_)
            if (slots_[i] != 0) {
                drawOrder_[kept++] = i;
                ++rankEnd_[rankOf(slots_[i])];
            }
        drawOrder_.resize(kept);
        for (std::size_t r = 1; r < rankEnd_.size(); ++r) rankEnd_[r] += rankEnd_[r - 1];
    }
    renumbered_.resize(entities_.size());
    std::size_t kept = 0, keptOrdered = 0;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        if (slots_[i] == 0) continue;
        if (kept != i) {
            entities_[kept] = std::move(entities_[i]);
            slots_[kept] = slots_[i];
        }
        entities_[kept]->slot_ = kept;
        renumbered_[i] = kept;
        if (i < ordered_) ++keptOrdered;
        ++kept;
    }
    entities_.resize(kept);
    slots_.resize(kept);
    // The store kept its order, so renumbered the drawing order stays sorted.
    if (keepOrder) {
        for (std::size_t& i : drawOrder_) i = renumbered_[i];
        ordered_ = keptOrdered;
    }
}

}  // namespace engine
