#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace platform {

// A call to the outside world (a port, or game control: a room entered, the end), as the
// headless ports and the game record it, in the order the calls were made.
struct Event {
    enum class Op : std::uint8_t {
        Sound,
        SoundStop,
        Haptic,
        HapticStop,
        BannerHide,
        BannerShow,
        RecordsSave,
        Room,
        End
    };
    Op op{};
    std::int64_t frame = 0;
    std::string name{};  // sound or room
    bool loop = false;
    int effect = 0;
    double x = 0, y = 0;
};

// The calls since the last take, up to a bound: nothing reads the log of a front end that
// plays (the desktop keeps one for the game's own calls), and a script may never ask for its
// events (a bot that watches only the state), and neither may grow without end. When full, the
// oldest call goes: what a reader asks about is what just happened, and a count of what went
// says plainly that the list does not reach back to the last take. The bound is far above what
// a script gathers between two looks: a whole hunt makes a few hundred calls, and the search's
// beeps, some six a second, take about twelve minutes to fill it.
class EventLog {
  public:
    static constexpr std::size_t kKept = 4096;
    explicit EventLog(std::size_t kept = kKept) : kept_(kept) {}

    void add(Event e) {
        e.frame = frame_;
        if (events_.size() >= kept_) {
            events_.pop_front();
            ++dropped_;
        }
        events_.push_back(std::move(e));
    }
    void setFrame(std::int64_t f) { frame_ = f; }
    std::int64_t frame() const { return frame_; }
    // The kept calls, oldest first.
    const std::deque<Event>& events() const { return events_; }
    // How many calls since the last take were dropped to keep the bound; all older than any
    // kept one.
    std::uint64_t dropped() const { return dropped_; }
    // The kept calls, oldest first; the log starts afresh.
    std::vector<Event> take() {
        std::vector<Event> out(std::make_move_iterator(events_.begin()),
                               std::make_move_iterator(events_.end()));
        clear();
        return out;
    }
    void clear() {
        events_.clear();
        dropped_ = 0;
    }

  private:
    std::size_t kept_;
    std::int64_t frame_ = 0;
    std::deque<Event> events_;
    std::uint64_t dropped_ = 0;
};

}  // namespace platform
