#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/drawlist.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/rng.h"

namespace engine {

inline constexpr double kRoomWidth = 480;
inline constexpr double kRoomHeight = 800;

struct KindInfo {
    std::string_view name;
    std::function<std::unique_ptr<Entity>()> make;
    int depth = 0;  // higher depths are drawn first
    std::vector<std::string_view> collidesWith;
    std::vector<int> collidesWithIds;
    // The handlers the kind has (Entity::Hook bits): the frame calls no other. A kind
    // registered without its type is taken to have them all.
    std::uint32_t hooks = Entity::kAllHooks;
};

struct Placement {
    std::string_view kind;
    double x = 0, y = 0;
};

struct Room {
    std::string name;
    std::vector<Placement> placed;
    std::function<void()> onCreate;  // runs after the placed entities are created
};

// Rooms, the entity store and the frame, in the order the game relies on.
class World {
  public:
    explicit World(const Assets& assets = Assets::builtIn());
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- kinds ---
    // Every look-up by a kind's name or type throws std::invalid_argument for a kind that was
    // never registered: every kind of the game is, so an unknown one is a mistake in the code,
    // and a look-up that quietly found nothing would switch a behaviour off unseen.
    template <class T>
    void registerKind(int depth = 0, std::vector<std::string_view> collidesWith = {}) {
        const int id = static_cast<int>(kinds_.size());
        registerKind(KindInfo{T::kName,
                              [] { return std::make_unique<T>(); },
                              depth,
                              std::move(collidesWith),
                              {},
                              Entity::hooksOf<T>()});
        const std::size_t slot = typeSlot<T>();
        if (idBySlot_.size() <= slot) idBySlot_.resize(slot + 1, -1);
        idBySlot_[slot] = id;
    }
    void registerKind(KindInfo info);
    int kindId(std::string_view name) const;  // -1 if unknown
    // The id of a registered kind, looked up once by name; throws for an unknown name.
    int requireKind(std::string_view name) const;
    // The id of a kind registered by its type: an index, no look-up by name.
    template <class T>
    int kindIdOf() const {
        const std::size_t slot = typeSlot<T>();
        if (slot >= idBySlot_.size() || idBySlot_[slot] < 0) unknownKind(T::kName);
        return idBySlot_[slot];
    }
    const std::vector<KindInfo>& kinds() const { return kinds_; }

    // --- creation, destruction, queries ---
    Entity* create(std::string_view kind, double x, double y) {
        return create(requireKind(kind), x, y);
    }
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(kindIdOf<T>(), x, y));
    }
    void destroy(Entity* e);
    void destroyAll(std::string_view kind) { destroyAll(requireKind(kind)); }
    template <class... T>
    void destroyAll() {
        (destroyAll(kindIdOf<T>()), ...);
    }
    int count(std::string_view kind) const { return count(requireKind(kind)); }
    template <class T>
    int count() const {
        return count(kindIdOf<T>());
    }
    bool exists(std::string_view kind) const { return count(kind) > 0; }
    template <class T>
    bool exists() const {
        return count(kindIdOf<T>()) > 0;
    }
    Entity* first(std::string_view kind) const { return first(requireKind(kind)); }
    template <class T>
    T* first() const {
        return static_cast<T*>(first(kindIdOf<T>()));
    }
    template <class T, class F>
    void each(F&& f) {
        const std::uint32_t word = liveWord(kindIdOf<T>());
        for (std::size_t i = 0; i < entities_.size(); ++i)
            if (slots_[i] == word) f(*static_cast<T*>(entities_[i].get()));
    }
    // The first live entity of a kind whose mask overlaps e's, or null.
    Entity* overlapping(const Entity& e, std::string_view kind) const {
        return overlapping(e, requireKind(kind));
    }
    template <class T>
    T* overlapping(const Entity& e) const {
        return static_cast<T*>(overlapping(e, kindIdOf<T>()));
    }
    // The same, by a kind's id.
    Entity* create(int kind, double x, double y);
    void destroyAll(int kind);
    int count(int kind) const;
    Entity* first(int kind) const {
        // One found before stays the first while it lives (its destruction forgets it).
        const auto k = static_cast<std::size_t>(kind);
        if (k < firstLive_.size() && firstLive_[k]) return firstLive_[k];
        return findFirst(kind);
    }
    Entity* overlapping(const Entity& e, int kind) const;
    Entity* find(EntityId id) const;
    // Live entities in creation order.
    std::vector<const Entity*> liveEntities() const;

    // --- rooms and game control ---
    void defineRoom(Room room);
    void start(std::string_view firstRoom);  // enters the first room at once
    void gotoRoom(std::string_view room);    // takes effect when the frame ends
    void endGame();
    bool ended() const { return ended_; }
    std::string_view room() const { return room_; }

    // --- the frame ---
    void frame(const FrameInput& input);
    std::int64_t frameNumber() const { return frame_; }
    const FrameInput& input() const { return input_; }

    DrawList& draw() { return draw_; }
    const DrawList& draw() const { return draw_; }
    Rng& rng() { return rng_; }
    const Assets& assets() const { return assets_; }

  protected:
    // What the world tells the game built on it, each at one point of the frame or of a change
    // of room, so the game can keep its own things (its log of outside calls, its effects)
    // in step with the world.
    // A frame has begun: frameNumber() is already the new frame's, and nothing has run yet.
    virtual void frameBegun() {}
    // Just before a room's entities are discarded on leaving it.
    virtual void leavingRoom(std::string_view /*room*/) {}
    // The old room's entities are gone; the new room's placed entities are not yet created.
    virtual void roomEntered(std::string_view /*room*/) {}
    // Every entity has drawn: what the game draws over them all goes here.
    virtual void drewEntities() {}
    // endGame() was called for the first time.
    virtual void gameEnded() {}

  private:
    friend class Entity;  // tells of the timers it sets (timerSet)
    // A timer will fire in frame `frame`: the timer pass runs then.
    void timerSet(std::int64_t frame) {
        if (frame < nextTimer_) nextTimer_ = frame;
    }
    // Each kind type gets a process-wide slot the first time it is named; each world keeps
    // its own id per slot, set when the type is registered.
    static std::size_t nextTypeSlot();
    template <class T>
    static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    [[noreturn]] static void unknownKind(std::string_view name);
    void enterRoom(const std::string& name);
    void compact();
    Entity* findFirst(int kind) const;
    void rankDepths();
    void orderForDrawing();
    void placeNewcomers();
    template <class F>
    void forEachLive(F&& f);
    // The same, over the live entities whose kinds have the handler `hook`.
    template <class F>
    void forEachLiveWith(std::uint32_t hook, F&& f);
    template <class Pick, class F>
    void walk(Pick pick, F& f);

    const Assets& assets_;
    std::vector<KindInfo> kinds_;
    std::unordered_map<std::string_view, int> kindIds_;
    std::vector<int> idBySlot_;
    std::vector<std::unique_ptr<Entity>> entities_;
    // Beside each stored entity, while it lives, its kind's word: kLive, the kind's id from
    // bit 16, kCollides, and its handler bits below; 0 once it is destroyed. The passes and the
    // look-ups by kind read this dense row and touch only the entities they run.
    std::vector<std::uint32_t> slots_;
    static constexpr std::uint32_t kLive = 1u << 31;
    static constexpr int kKindShift = 16;
    static constexpr std::size_t kMaxKinds = 1u << 15;
    // Set in the word of a kind that collides with some other: the overlaps' pass visits those.
    static constexpr std::uint32_t kCollides = 1u << 15;
    static_assert((Entity::kAllHooks & kCollides) == 0);
    std::uint32_t liveWord(int kind) const {
        const KindInfo& k = kinds_[static_cast<std::size_t>(kind)];
        return kLive | static_cast<std::uint32_t>(kind) << kKindShift | k.hooks |
               (k.collidesWith.empty() ? 0 : kCollides);
    }
    static int kindOfWord(std::uint32_t word) {
        return static_cast<int>((word & ~kLive) >> kKindShift);
    }
    // Entities destroyed since the store was last compacted (at the end of a frame, once they
    // are a quarter of it).
    std::size_t destroyedSinceCompact_ = 0;
    std::vector<int> liveCount_;
    // Per kind, the first live entity in creation order once a look-up has found it (null:
    // none known yet); the kinds that ask every frame (the orbs for their node, the trap's
    // lights for the trap) then skip the walk through the store.
    mutable std::vector<Entity*> firstLive_;
    std::unordered_map<std::string, Room> rooms_;
    std::string room_;
    std::string pendingRoom_;
    bool ended_ = false;
    std::int64_t frame_ = 0;
    // No timer fires before this frame; the frames before it skip the timer pass. (A timer
    // stopped or an entity destroyed leaves it early: a pass that finds nothing due.)
    std::int64_t nextTimer_ = 0;
    EntityId nextId_ = 1;
    FrameInput input_;
    DrawList draw_;
    Rng rng_;
    std::vector<std::size_t> drawOrder_;
    bool drawOrderStale_ = true;
    // The store's entries before this one have had their place in the drawing order.
    std::size_t ordered_ = 0;
    // Per kind, the place of its depth among the kinds' depths, deepest first; and per place,
    // where its entities end in the drawing order (the last one: how many there are).
    std::vector<int> depthRank_;
    std::vector<std::size_t> rankEnd_;
    // Compaction's new index for each old one.
    std::vector<std::size_t> renumbered_;
    std::size_t rankOf(std::uint32_t word) const {
        return static_cast<std::size_t>(depthRank_[static_cast<std::size_t>(kindOfWord(word))]);
    }
};

}  // namespace engine
