#include "app/web/web_ports.h"

#include "app/web/host_calls.h"
#include "platform/haptic_patterns.h"

namespace web {

void WebSound::play(std::string_view sound, bool loop) {
    log_.play(sound, loop);
    host::soundPlay(std::string(sound).c_str(), loop);
}

void WebSound::stop(std::string_view sound) {
    log_.stop(sound);
    host::soundStop(std::string(sound).c_str());
}

void WebHaptics::play(int effect) {
    log_.play(effect);
    // A phone's vibrator has one strength: the pattern's length is what it can give.
    if (const platform::HapticPattern* p = platform::hapticPattern(effect))
        host::vibrate(p->durationMs);
}

void WebHaptics::stopAll() {
    log_.stopAll();
    host::vibrateStop();
}

LocalStorageIniStore::LocalStorageIniStore(std::string storedText) : text_(std::move(storedText)) {
    // One byte past the limit, as the file reader keeps, tells the parser the text went on.
    if (text_.size() > platform::kMaxIniBytes + 1) text_.resize(platform::kMaxIniBytes + 1);
}

void LocalStorageIniStore::close() {
    const std::optional<std::string> text = session_.finish();
    if (!text) return;
    // Kept for the next session even when the browser refuses it: this visit plays on with it.
    text_ = *text;
    host::recordsSave(text_.c_str());
}

}  // namespace web
