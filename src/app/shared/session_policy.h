#pragma once

namespace frontend {

// What a front end does when the session's state changes, in this order.
struct SessionActions {
    bool holdSounds = false;    // the game paused: hold every sound, stop the vibrator
    bool releaseInput = false;  // let go of every key and the touch
    bool restartClock = false;  // the game goes on: count from now, the paused time is not owed
    bool resumeSounds = false;  // the first frame after a pause has run: the held sounds go on

    // For the page, one bit each in the order above.
    int bits() const;
    bool operator==(const SessionActions&) const = default;
};

// When the game pauses and how it comes back, the same on the desktop and in the page. It
// pauses while it cannot be seen (a minimised window, a hidden page), while the window has
// lost the focus, while a phone is held on its side and, once a hunt has been hidden, until
// the player taps (or clicks) to resume, since the phone may be held quite differently by
// then. While paused no frame runs and the sounds are held; they go on only once the first
// frame after the pause has run, which lets go of the touch, so a held blaster stops without
// a blip of its hum. The front end says what happened; each call answers what to do now.
class SessionPolicy {
  public:
    // Minimised or a hidden page. waitForTap: a hunt was on, so when it shows again it waits
    // for the tap that resumes.
    SessionActions setHidden(bool hidden, bool waitForTap = false);
    SessionActions setFocused(bool focused);
    SessionActions setSideways(bool sideways);
    // The tap that resumes has come up (nothing while not waiting for one).
    SessionActions tapped();
    // The focus went where it does not pause the game (a page's window): nothing stays held.
    SessionActions blurred() const;
    // A game frame has run.
    SessionActions frameRan();

    bool paused() const { return hidden_ || !focused_ || sideways_ || waitingForTap_; }
    bool waitingForTap() const { return waitingForTap_; }

  private:
    SessionActions changedFrom(bool wasPaused);

    bool hidden_ = false;
    bool focused_ = true;
    bool sideways_ = false;
    bool waitingForTap_ = false;
    bool soundsHeld_ = false;
};

}  // namespace frontend
