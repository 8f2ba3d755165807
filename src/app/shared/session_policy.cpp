#include "app/shared/session_policy.h"

namespace frontend {

int SessionActions::bits() const {
    return (holdSounds ? 1 : 0) | (releaseInput ? 2 : 0) | (restartClock ? 4 : 0) |
           (resumeSounds ? 8 : 0);
}

SessionActions SessionPolicy::setHidden(bool hidden, bool waitForTap) {
    const bool was = paused();
    hidden_ = hidden;
    if (hidden && waitForTap) waitingForTap_ = true;
    return changedFrom(was);
}

SessionActions SessionPolicy::setFocused(bool focused) {
    const bool was = paused();
    focused_ = focused;
    return changedFrom(was);
}

SessionActions SessionPolicy::setSideways(bool sideways) {
    const bool was = paused();
    sideways_ = sideways;
    return changedFrom(was);
}

SessionActions SessionPolicy::tapped() {
    const bool was = paused();
    waitingForTap_ = false;
    return changedFrom(was);
}

SessionActions SessionPolicy::blurred() const {
    SessionActions a;
    a.releaseInput = !paused();  // pausing lets go of everything anyway
    return a;
}

SessionActions SessionPolicy::frameRan() {
    SessionActions a;
    if (soundsHeld_ && !paused()) {
        soundsHeld_ = false;
        a.resumeSounds = true;
    }
    return a;
}

SessionActions SessionPolicy::changedFrom(bool wasPaused) {
    SessionActions a;
    if (paused() == wasPaused) return a;
    if (paused()) {
        a.holdSounds = true;
        a.releaseInput = true;
    } else {
        soundsHeld_ = true;
        a.restartClock = true;
    }
    return a;
}

}  // namespace frontend
