#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>

namespace engine {

// A key as the engine knows it: a slot in the frame's key arrays. Which key each slot is, and
// its name, is the game's to say; a frame hands its keys to the handlers in slot order.
enum class Key : std::uint8_t {};
inline constexpr std::size_t kKeySlots = 16;

// Turns key states between frames into a frame's held and pressed keys: a key is pressed on
// the first frame it is down, and a tap (down and up between two frames) still counts for
// one frame. A tap is a fresh press even on the frame right after another one: the key went
// up and down again in between.
class KeyFrames {
  public:
    void down(Key k) { tapped_[index(k)] = held_[index(k)] = true; }
    void up(Key k) { held_[index(k)] = false; }
    void tap(Key k) { tapped_[index(k)] = repressed_[index(k)] = true; }
    void releaseAll() { held_.fill(false); }
    void fill(std::array<bool, kKeySlots>& pressed, std::array<bool, kKeySlots>& heldOut) {
        // Eight keys at a time: each bool is a byte of 0 or 1, so the words' bitwise sums
        // work on every key at once (a frame took some 280 instructions key by key).
        static_assert(sizeof(bool) == 1 && kKeySlots % 8 == 0);
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        for (std::size_t k = 0; k < kKeySlots; k += 8) {
            const std::uint64_t isDown = word(held_, k) | word(tapped_, k);
            const std::uint64_t fresh = (~word(wasDown_, k) & kOnes) | word(repressed_, k);
            put(heldOut, k, isDown);
            put(pressed, k, isDown & fresh);
            put(wasDown_, k, isDown);
        }
        tapped_.fill(false);
        repressed_.fill(false);
    }

  private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static std::uint64_t word(const std::array<bool, kKeySlots>& keys, std::size_t from) {
        std::uint64_t w;
        std::memcpy(&w, keys.data() + from, sizeof w);
        return w;
    }
    static void put(std::array<bool, kKeySlots>& keys, std::size_t from, std::uint64_t w) {
        std::memcpy(keys.data() + from, &w, sizeof w);
    }
    std::array<bool, kKeySlots> held_{}, tapped_{}, repressed_{}, wasDown_{};
};

struct FrameInput;

// Turns the one touch's transitions between frames into a frame's touch: at most one
// transition a frame, in the order they happened, so a touch that goes down and up between
// two frames is still pressed on one frame and released on the next, and a release and a new
// press come up on one frame and go down on the next. A press lands where it went down (or
// where it has moved to while nothing followed it); otherwise the touch is where it last was.
// With a queue limit, a tap that would not fit (its press and its release) is dropped whole,
// so the queue always alternates.
class TouchFrames {
  public:
    static constexpr std::size_t kUnlimited = 0;
    explicit TouchFrames(std::size_t maxQueuedEdges = kUnlimited) : maxQueued_(maxQueuedEdges) {}

    // False when a touch is already down (one touch at a time).
    bool press(double x, double y);
    void move(double x, double y);
    // False when no touch is down.
    bool release();
    // Down as it will be once every transition so far has reached a frame.
    bool isDown() const { return queuedDown_; }

    void fill(FrameInput& in);

  private:
    struct Edge {
        bool down;  // a press (with its point) or a release
        double x, y;
    };
    std::size_t maxQueued_;
    std::deque<Edge> edges_;  // oldest first
    bool frameDown_ = false;  // as the game sees it this frame
    bool queuedDown_ = false;
    bool droppingTap_ = false;  // the touch now down did not fit in the queue
    double x_ = 0, y_ = 0;
};

// One frame's input snapshot, pushed in by a front end.
struct FrameInput {
    double tiltX = 0, tiltZ = 0;  // each -1..1
    // Desktop behaviour: while a pointer is active it places the cursors.
    bool pointerActive = false;
    double pointerX = 0, pointerY = 0;
    bool touchPressed = false;   // went down this frame
    bool touchHeld = false;      // down during this frame (also the frame it went down)
    bool touchReleased = false;  // came up this frame
    double touchX = 0, touchY = 0;
    std::array<bool, kKeySlots> keyPressed{};
    std::array<bool, kKeySlots> keyHeld{};

    bool pressed(Key k) const { return keyPressed[static_cast<std::size_t>(k)]; }
    bool held(Key k) const { return keyHeld[static_cast<std::size_t>(k)]; }
};

// Farther off the screen than any pointer or finger gets, yet near enough that the sums and
// halves of positions the game makes from them stay finite.
inline constexpr double kMaxInputReach = 1e6;
// The input with its pointer and touch points brought within kMaxInputReach of the origin
// (a point that is not a number goes to 0). Tilt is left as it is: steering bounds its own.
FrameInput withinReach(FrameInput in);

}  // namespace engine
