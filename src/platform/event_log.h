#pragma once
#include <cstdint>
#include <string>
#include <utility>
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

class EventLog {
  public:
    void add(Event e) {
        e.frame = frame_;
        events_.push_back(std::move(e));
    }
    void setFrame(std::int64_t f) { frame_ = f; }
    std::int64_t frame() const { return frame_; }
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> take() { return std::exchange(events_, {}); }
    void clear() { events_.clear(); }

  private:
    std::int64_t frame_ = 0;
    std::vector<Event> events_;
};

}  // namespace platform
