// The frame contract the game's timelines depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace {

using engine::Entity;
using engine::World;

std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) { gLog->push_back(s); }

struct Ticker : Entity {
    static constexpr std::string_view kName = "ticker";
    int delay = 0;
    void timerFired(int n) override {
        note("timer" + std::to_string(n) + "@" + std::to_string(world().frameNumber()));
        if (delay > 0) setTimer(n, delay);
    }
    void step() override { note("step@" + std::to_string(world().frameNumber())); }
};

struct Spawner : Entity {
    static constexpr std::string_view kName = "spawner";
    bool spawned = false;
    void step() override {
        note("spawner step");
        if (!spawned) {
            spawned = true;
            world().create("child", 0, 0);
        }
    }
};

struct Child : Entity {
    static constexpr std::string_view kName = "child";
    void created() override { note("child created"); }
    void step() override { note("child step"); }
    void draw() override { note("child draw"); }
};

struct Doomed : Entity {
    static constexpr std::string_view kName = "doomed";
    void created() override { destroy(); }  // destroying itself inside its own creation
    void destroyed() override {
        note("doomed destroyed");
        world().create("child", 0, 0);  // and creating from its destruction handler
    }
    void step() override { note("doomed step"); }
};

struct Killer : Entity {
    static constexpr std::string_view kName = "killer";
    void step() override {
        note("killer step");
        world().destroyAll("child");
    }
};

// Its timer sets another entity's.
struct Waker : Entity {
    static constexpr std::string_view kName = "waker";
    Entity* wakes = nullptr;
    void timerFired(int) override {
        note("waker@" + std::to_string(world().frameNumber()));
        wakes->setTimer(1, 1);
    }
};

struct Coaster : Entity {
    static constexpr std::string_view kName = "coaster";
};

class FrameContract : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog = &log;
        w.registerKind<Ticker>();
        w.registerKind<Spawner>();
        w.registerKind<Child>();
        w.registerKind<Doomed>();
        w.registerKind<Killer>();
        w.registerKind<Coaster>();
        w.defineRoom({"a", {}, {}});
        w.defineRoom({"b", {{"ticker", 1, 2}}, {}});
        w.start("a");
    }
    void TearDown() override { gLog = nullptr; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame({});
    }
    std::vector<std::string> log;
    World w;
};

TEST_F(FrameContract, TimerSetToNDuringFrameFFiresOnFramePlusN) {
    auto* t = w.create<Ticker>(0, 0);  // frame 0
    t->setTimer(0, 80);
    frames(79);
    EXPECT_EQ(std::count(log.begin(), log.end(), "timer0@80"), 0);
    frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "timer0@80"), 1);
}

TEST_F(FrameContract, TimerRearmedToOneInsideItsHandlerFiresEveryFrame) {
    auto* t = w.create<Ticker>(0, 0);
    t->delay = 1;
    t->setTimer(1, 2);
    frames(4);
    std::vector<std::string> timers;
    for (auto& s : log)
        if (s.rfind("timer", 0) == 0) timers.push_back(s);
    EXPECT_EQ(timers, (std::vector<std::string>{"timer1@2", "timer1@3", "timer1@4"}));
}

// Every timer fires on its frame however the timers around it were set: by the entity's own
// handler, by a handler of an entity the timers' pass has already gone by, stopped and set
// again, or set between frames after many frames with none running.
TEST_F(FrameContract, EveryTimerFiresOnItsFrameHoweverItWasSet) {
    w.registerKind<Waker>();
    auto* early = w.create<Ticker>(0, 0);  // passed by before the waker in each frame
    auto* waker = w.create<Waker>(0, 0);
    waker->wakes = early;
    waker->setTimer(0, 3);
    early->setTimer(0, 10);
    early->setTimer(0, 0);  // stopped
    early->setTimer(0, 6);
    frames(20);
    auto* late = w.create<Ticker>(0, 0);
    late->setTimer(0, 2);
    frames(5);
    std::vector<std::string> fired;
    for (auto& s : log)
        if (s.rfind("step", 0) != 0) fired.push_back(s);
    EXPECT_EQ(fired, (std::vector<std::string>{"waker@3", "timer1@4", "timer0@6", "timer0@22"}));
}

TEST_F(FrameContract, TimerFiresBeforeTheStepOfTheSameFrame) {
    auto* t = w.create<Ticker>(0, 0);
    t->setTimer(0, 1);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer0@1", "step@1"}));
}

TEST_F(FrameContract, EntityCreatedDuringStepIsCreatedAtOnceThenSteppedAndDrawnSameFrame) {
    w.create<Spawner>(0, 0);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"spawner step", "child created", "child step",
                                             "child draw"}));
}

TEST_F(FrameContract, DestroyedEntityTakesNoFurtherPart) {
    w.create<Killer>(0, 0);
    w.create<Child>(0, 0);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"killer step"}));
    EXPECT_EQ(w.count("child"), 0);
}

TEST_F(FrameContract, HandlersMayDestroyAndCreateInsideTheirOwnHandlers) {
    w.create<Doomed>(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"doomed destroyed", "child created"}));
    EXPECT_EQ(w.count("doomed"), 0);
    EXPECT_EQ(w.count("child"), 1);
    frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed step"), 0);
}

TEST_F(FrameContract, RoomChangeTakesEffectWhenTheFrameEnds) {
    w.create<Child>(0, 0);
    w.gotoRoom("b");
    EXPECT_EQ(w.room(), "a");
    frames(1);
    EXPECT_EQ(w.room(), "b");
    EXPECT_EQ(w.count("child"), 0);  // discarded with no destruction handler
    EXPECT_EQ(w.count("ticker"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child draw"), 1);  // still drew in room a
}

TEST_F(FrameContract, FrictionLowersSpeedBeforeEachMoveAndStopsAtZero) {
    // An entrance at speed 12 with friction 0.3 moves by 11.7, 11.4, ... 0.3 and then 0:
    // its speed is 0 after the 40th frame and it rests 234 units on.
    auto* e = w.create<Coaster>(0, 150);
    e->motionSet(0, 12);
    e->friction = 0.3;
    int framesToRest = 0;
    while (e->speed > 0 && framesToRest < 100) {
        frames(1);
        ++framesToRest;
    }
    EXPECT_EQ(framesToRest, 40);
    frames(5);
    EXPECT_NEAR(e->x, 234, 1e-9);
    EXPECT_EQ(e->speed, 0);
}

TEST_F(FrameContract, DirectionNinetyIsUpTheScreen) {
    auto* e = w.create<Coaster>(100, 100);
    e->motionSet(90, 10);
    frames(1);
    EXPECT_NEAR(e->x, 100, 1e-9);
    EXPECT_NEAR(e->y, 90, 1e-9);
    e->motionSet(0, 0);
    e->motionAdd(180, 3);
    EXPECT_NEAR(e->hspeed(), -3, 1e-9);
}

TEST_F(FrameContract, RouteIsFollowedAtItsSpeedAndStopsAtItsEnd) {
    static const engine::Route route{{{0, 0}, {10, 0}, {10, 20}}};
    auto* e = w.create<Coaster>(0, 0);
    e->startRoute(&route, 15);
    frames(1);
    EXPECT_NEAR(e->x, 10, 1e-9);
    EXPECT_NEAR(e->y, 5, 1e-9);
    frames(1);
    EXPECT_NEAR(e->y, 20, 1e-9);
    EXPECT_FALSE(e->onRoute());
    EXPECT_EQ(e->speed, 0);
}

// A mistyped name in any look-up is an error, never a look-up that quietly finds nothing.
TEST_F(FrameContract, UnknownKindNamesAreRefusedByEveryLookUp) {
    Entity* ticker = w.create("ticker", 0, 0);
    const std::vector<std::pair<const char*, std::function<void()>>> lookUps = {
        {"create", [&] { w.create("chlid", 0, 0); }},
        {"count", [&] { (void)w.count("chlid"); }},
        {"exists", [&] { (void)w.exists("chlid"); }},
        {"first", [&] { (void)w.first("chlid"); }},
        {"destroyAll", [&] { w.destroyAll("chlid"); }},
        {"overlapping", [&] { (void)w.overlapping(*ticker, "chlid"); }},
        {"requireKind", [&] { (void)w.requireKind("chlid"); }},
    };
    for (const auto& [what, lookUp] : lookUps)
        EXPECT_THROW(lookUp(), std::invalid_argument) << what;
}

// A kind type that was never registered is refused the same way by the typed look-ups.
struct Unregistered : Entity {
    static constexpr std::string_view kName = "unregistered";
};

TEST_F(FrameContract, UnregisteredKindTypesAreRefusedByEveryLookUp) {
    Entity* ticker = w.create("ticker", 0, 0);
    EXPECT_THROW(w.create<Unregistered>(0, 0), std::invalid_argument);
    EXPECT_THROW((void)w.count<Unregistered>(), std::invalid_argument);
    EXPECT_THROW((void)w.exists<Unregistered>(), std::invalid_argument);
    EXPECT_THROW((void)w.first<Unregistered>(), std::invalid_argument);
    EXPECT_THROW(w.destroyAll<Unregistered>(), std::invalid_argument);
    EXPECT_THROW((void)w.overlapping<Unregistered>(*ticker), std::invalid_argument);
    EXPECT_THROW(w.each<Unregistered>([](Unregistered&) {}), std::invalid_argument);
}

// The frame calls only the handlers a kind has, and it must find every one it has: those the
// kind inherits from a class between it and Entity, and all of them for a kind registered
// without its type.
struct Walker : Entity {
    void touchPressedOn() override {}
    void step() override { note(std::string(kindName()) + " step"); }
    void leftRoom() override { note(std::string(kindName()) + " left"); }
    void endStep() override { note(std::string(kindName()) + " end"); }
};
struct Strider : Walker {
    static constexpr std::string_view kName = "strider";
};
struct Idler : Entity {
    static constexpr std::string_view kName = "idler";
};
static_assert(Entity::hooksOf<Strider>() ==
              (Entity::kTouchPressedOn | Entity::kStep | Entity::kLeftRoom | Entity::kEndStep));
static_assert(Entity::hooksOf<Idler>() == 0);

TEST(KindHandlers, InheritedAndUntypedKindsKeepEveryHandlerTheyHave) {
    std::vector<std::string> log;
    gLog = &log;
    World world;
    world.registerKind<Strider>();
    world.registerKind<Idler>();
    world.registerKind(
        engine::KindInfo{"walker", [] { return std::make_unique<Walker>(); }, 0, {}, {}});
    world.defineRoom({"a", {{"idler", 10, 10}, {"strider", -50, -50}, {"walker", -60, -60}}, {}});
    world.start("a");
    world.frame({});
    gLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"strider step", "walker step", "strider left",
                                             "walker left", "strider end", "walker end"}));
}

// A collision partner named at registration must be registered by the time the world starts.
TEST(KindRegistration, AnUnknownCollisionPartnerStopsTheStart) {
    World world;
    world.registerKind<Ticker>(0, {"chlid"});
    world.defineRoom({"a", {}, {}});
    EXPECT_THROW(world.start("a"), std::invalid_argument);
}

// The drawing order, deeper kinds first and creation order among equals, holds as entities
// come and go from frame to frame: one destroyed by an earlier drawing is not drawn, and the
// look-ups by kind find the survivors once the store is compacted.
struct Painter : Entity {
    int tag = 0;
    Entity* erase = nullptr;
    void draw() override {
        note(std::string(kindName()) + std::to_string(tag));
        if (erase) std::exchange(erase, nullptr)->destroy();
    }
};
struct Deep : Painter {
    static constexpr std::string_view kName = "deep";
};
struct Shallow : Painter {
    static constexpr std::string_view kName = "shallow";
};
// A kind without a draw() of its own shows its picture: one named as the kind here.
struct Pictured : Entity {
    static constexpr std::string_view kName = "pkecursor";
};
static_assert((Entity::hooksOf<Deep>() & Entity::kDraw) != 0);
template <class T>
T* painter(World& world, int tag) {
    T* e = world.create<T>(0, 0);
    e->tag = tag;
    return e;
}
static_assert((Entity::hooksOf<Pictured>() & Entity::kDraw) == 0);

TEST(DrawingOrder, HoldsAsEntitiesComeAndGoAcrossFrames) {
    std::vector<std::string> log;
    gLog = &log;
    World world;
    world.registerKind<Shallow>(0);
    world.registerKind<Deep>(10);
    world.registerKind<Pictured>(5);
    world.defineRoom({"a", {}, {}});
    world.start("a");
    Shallow* s1 = painter<Shallow>(world, 1);
    Deep* d1 = painter<Deep>(world, 1);
    Shallow* s2 = painter<Shallow>(world, 2);
    const auto frameLog = [&] {
        log.clear();
        world.frame({});
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frameLog(), (Log{"deep1", "shallow1", "shallow2"}));
    EXPECT_EQ(frameLog(), (Log{"deep1", "shallow1", "shallow2"}));
    d1->erase = s1;
    EXPECT_EQ(frameLog(), (Log{"deep1", "shallow2"}));
    EXPECT_EQ(world.first<Shallow>(), s2);
    EXPECT_EQ(world.count<Shallow>(), 1);
    Deep* d2 = painter<Deep>(world, 2);
    Shallow* s3 = painter<Shallow>(world, 3);
    EXPECT_EQ(frameLog(), (Log{"deep1", "deep2", "shallow2", "shallow3"}));
    world.destroy(d1);
    EXPECT_EQ(frameLog(), (Log{"deep2", "shallow2", "shallow3"}));
    std::vector<Shallow*> shallows;
    world.each<Shallow>([&](Shallow& s) { shallows.push_back(&s); });
    EXPECT_EQ(shallows, (std::vector<Shallow*>{s2, s3}));
    EXPECT_EQ(world.first<Deep>(), d2);

    // The pictured kind draws its picture between the depths, and nothing once it has none.
    auto* pictured = world.create<Pictured>(30, 40);
    EXPECT_EQ(frameLog(), (Log{"deep2", "shallow2", "shallow3"}));
    ASSERT_EQ(world.draw().ops().size(), 1u);
    EXPECT_EQ(world.draw().ops()[0].sprite, "pkecursor");
    EXPECT_EQ(world.draw().ops()[0].x, 30);
    pictured->setSprite("");
    world.frame({});
    EXPECT_TRUE(world.draw().ops().empty());
    gLog = nullptr;
}

// The same over many frames of churn against a plain model: before a frame, entities of four
// kinds (two sharing a depth) are made and destroyed at random; while drawing, some make
// another (drawn from the next frame on) and some destroy themselves. Each frame draws the
// entities living when it draws, deepest first, in creation order among equals.
struct Churner : Painter {
    bool spawn = false, vanish = false;
    void draw() override;
};
// Four kinds of churner: Layer<0> to Layer<3>.
constexpr std::string_view kLayerNames[] = {"low", "mida", "midb", "high"};
template <int N>
struct Layer : Churner {
    static constexpr std::string_view kName = kLayerNames[N];
};
using Low = Layer<0>;
using MidA = Layer<1>;
using MidB = Layer<2>;
using High = Layer<3>;
int gNextTag = 0;
std::vector<Churner*>* gSpawned = nullptr;
void Churner::draw() {
    note(std::to_string(tag));
    if (spawn) {
        auto* c = world().create<MidB>(0, 0);
        c->tag = gNextTag++;
        gSpawned->push_back(c);
    }
    if (vanish) destroy();
}

TEST(DrawingOrder, HoldsThroughManyFramesOfCreationAndDestruction) {
    std::vector<std::string> log;
    std::vector<Churner*> spawned;
    gLog = &log;
    gSpawned = &spawned;
    World world;
    world.registerKind<Low>(-3);
    world.registerKind<MidA>(5);
    world.registerKind<MidB>(5);
    world.registerKind<High>(9);
    world.defineRoom({"a", {}, {}});
    world.start("a");
    struct Alive {
        Churner* e;
        int depth;
        bool vanishes = false;  // the entity may be freed by the frame it vanishes in
    };
    std::vector<Alive> alive;  // in creation order
    std::uint32_t seed = 12345;
    const auto roll = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const auto make = [&] {
        Churner* c = nullptr;
        int depth = 0;
        switch (roll(4)) {
            case 0:
                c = world.create<Low>(0, 0), depth = -3;
                break;
            case 1:
                c = world.create<MidA>(0, 0), depth = 5;
                break;
            case 2:
                c = world.create<MidB>(0, 0), depth = 5;
                break;
            default:
                c = world.create<High>(0, 0), depth = 9;
                break;
        }
        c->tag = gNextTag++;
        alive.push_back({c, depth});
    };
    for (int frame = 0; frame < 400; ++frame) {
        for (std::uint32_t n = roll(4); n > 0; --n) make();
        for (std::uint32_t n = roll(3); n > 0 && !alive.empty(); --n) {
            const auto at = alive.begin() + static_cast<std::ptrdiff_t>(
                                                roll(static_cast<std::uint32_t>(alive.size())));
            at->e->destroy();
            alive.erase(at);
        }
        for (auto& a : alive) {
            a.e->spawn = roll(12) == 0;
            a.vanishes = a.e->vanish = roll(10) == 0;
        }
        std::vector<Alive> order = alive;
        std::stable_sort(order.begin(), order.end(),
                         [](const Alive& a, const Alive& b) { return a.depth > b.depth; });
        std::vector<std::string> want;
        for (const auto& a : order) want.push_back(std::to_string(a.e->tag));
        log.clear();
        spawned.clear();
        world.frame({});
        ASSERT_EQ(log, want) << "frame " << frame;
        std::erase_if(alive, [](const Alive& a) { return a.vanishes; });
        for (Churner* c : spawned) alive.push_back({c, 5});
        ASSERT_EQ(
            world.count<Low>() + world.count<MidA>() + world.count<MidB>() + world.count<High>(),
            static_cast<int>(alive.size()));
    }
    gLog = nullptr;
    gSpawned = nullptr;
}

}  // namespace
