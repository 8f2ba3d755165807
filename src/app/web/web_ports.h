#pragma once
#include <string>
#include <string_view>

#include "platform/event_log.h"
#include "platform/headless.h"
#include "platform/ini_store.h"
#include "platform/ports.h"

namespace web {

// Sounds go to the page's WebAudio, and into the log for the test dumps.
class WebSound final : public platform::SoundPort {
  public:
    explicit WebSound(platform::EventLog& log) : log_(log) {}
    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;

  private:
    platform::HeadlessSound log_;
};

// The phone's vibrator, through the effect table every platform shares.
class WebHaptics final : public platform::HapticPort {
  public:
    explicit WebHaptics(platform::EventLog& log) : log_(log) {}
    void play(int effect) override;
    void stopAll() override;

  private:
    platform::HeadlessHaptics log_;
};

// The records file's text in one localStorage item: one setItem replaces the whole value, so a
// save is all or nothing, as the desktop's rename is. The text is read and written by the same
// INI session as the file on the desktop; a refused save is reported by the page and the game
// goes on with the figures it has.
class LocalStorageIniStore final : public platform::IniStore {
  public:
    // The item's text as the page found it at start (too long a text is cut where the file
    // reader stops reading).
    explicit LocalStorageIniStore(std::string storedText);

    void open() override { session_.begin(text_); }
    double readReal(std::string_view section, std::string_view key, double fallback) override {
        return session_.readReal(section, key, fallback);
    }
    void writeReal(std::string_view section, std::string_view key, double value) override {
        session_.writeReal(section, key, value);
    }
    void close() override;

  private:
    std::string text_;
    platform::IniSession session_;
};

}  // namespace web
