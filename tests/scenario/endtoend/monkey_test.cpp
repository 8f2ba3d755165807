// A restless player: random taps (often on the buttons), holds, pointer sweeps, tilts and every
// key, debug keys included, for thousands of frames. Whatever happens, the game must keep its
// figures in range, its entity count bounded and its drawing within the assets it ships.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "game/keys.h"
#include "support/game_invariants.h"
#include "support/sim_driver.h"

namespace {

using engine::FrameInput;
using engine::Key;
namespace keys = game::keys;

class Monkey {
  public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}

    FrameInput next() {
        FrameInput in;
        in.tiltX = tiltX_ = std::clamp(tiltX_ + normal(0.05), -1.2, 1.2);
        in.tiltZ = tiltZ_ = std::clamp(tiltZ_ + normal(0.05), -1.2, 1.2);
        if (chance(0.01)) pointer_ = !pointer_;
        if (chance(0.3)) {
            px_ = uniform(-40, 520);
            py_ = uniform(-40, 840);
        }
        in.pointerActive = pointer_;
        in.pointerX = px_;
        in.pointerY = py_;
        if (!down_ && chance(0.08)) {
            down_ = true;
            holdFor_ = static_cast<int>(uniform(0, 90));
            // Half the taps go to where the buttons are, so hunts start and phases move on.
            static constexpr double kSpots[][2] = {{240, 540}, {100, 730}, {240, 730},
                                                   {380, 730}, {240, 592}, {240, 400}};
            const auto& s = kSpots[static_cast<std::size_t>(uniform(0, 5.99))];
            tx_ = chance(0.5) ? s[0] : uniform(-20, 500);
            ty_ = chance(0.5) ? s[1] : uniform(-20, 820);
            in.touchPressed = true;
        } else if (down_ && holdFor_-- <= 0) {
            down_ = false;
            in.touchReleased = true;
        }
        in.touchHeld = down_;
        if (down_ && chance(0.2)) {
            tx_ += normal(20);
            ty_ += normal(20);
        }
        in.touchX = tx_;
        in.touchY = ty_;
        for (std::size_t k = 0; k < game::kKeyCount; ++k) {
            // The back key and R end or restart hunts; keep them rare so phases get played.
            const double p =
                (k == std::size_t(keys::Back) || k == std::size_t(keys::Restart)) ? 0.0008 : 0.004;
            if (held_[k]) {
                // Q is held long at times: long enough to fill the meter and locate the ghost.
                held_[k] = !chance(k == std::size_t(keys::MeterUp) ? 0.005 : 0.1);
            } else if (chance(p)) {
                held_[k] = true;
                in.keyPressed[k] = true;
            }
            in.keyHeld[k] = held_[k];
        }
        return in;
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
    double uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(rng_); }
    double normal(double sd) { return std::normal_distribution<>(0, sd)(rng_); }

    std::mt19937 rng_;
    double tiltX_ = 0, tiltZ_ = 0, px_ = 240, py_ = 400, tx_ = 0, ty_ = 0;
    bool pointer_ = true, down_ = false;
    int holdFor_ = 0;
    std::array<bool, game::kKeyCount> held_{};
};

class MonkeyPlay : public testing::TestWithParam<std::uint32_t> {};

TEST_P(MonkeyPlay, KeepsEveryFigureInRangeWhateverThePlayerDoes) {
    auto sim = std::make_unique<testing_support::SimDriver>(GetParam());
    Monkey monkey(GetParam());
    int huntFrames = 0, launches = 1;
    static constexpr const char* kPhases[] = {"marcadorghost", "nblaster", "grab",
                                              "ghosttrap2",    "gtrap",    "pressanykey"};
    bool reached[std::size(kPhases)] = {};
    for (int f = 0; f < 20000; ++f) {
        if (sim->game().ended()) {  // the back key on the title: the player starts it again
            sim = std::make_unique<testing_support::SimDriver>(GetParam() + 100 * launches++);
        }
        testing_support::SimDriver& d = *sim;
        d.game().frame(monkey.next());
        const std::string room(d.game().room());
        const auto broken = testing_support::brokenInvariant(d.game());
        ASSERT_FALSE(broken) << *broken << " on frame " << f;
        huntFrames += room == "room_pke";
        for (std::size_t k = 0; k < std::size(kPhases); ++k)
            reached[k] |= d.game().exists(kPhases[k]);
    }
    // The monkey must really have played every phase, not idled on the title.
    EXPECT_GT(huntFrames, 4000);
    for (std::size_t k = 0; k < std::size(kPhases); ++k) EXPECT_TRUE(reached[k]) << kPhases[k];
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, MonkeyPlay, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
