#include "app/web/host_calls.h"

#include <emscripten/emscripten.h>

// The page hands its host object to the module as Module.host before the game boots. The
// bodies are JavaScript: the formatter would read them as C++ and split their operators.
// clang-format off
EM_JS(void, gh_host_sound_play, (const char* name, int loop), {
    Module.host.soundPlay(UTF8ToString(name), loop !== 0);
});
EM_JS(void, gh_host_sound_stop, (const char* name), {
    Module.host.soundStop(UTF8ToString(name));
});
EM_JS(void, gh_host_vibrate, (int ms), {
    Module.host.vibrate(ms);
});
EM_JS(void, gh_host_vibrate_stop, (), {
    Module.host.vibrateStop();
});
EM_JS(int, gh_host_records_save, (const char* text), {
    return Module.host.recordsSave(UTF8ToString(text)) ? 1 : 0;
});
// clang-format on

namespace web::host {

void soundPlay(const char* name, bool loop) { gh_host_sound_play(name, loop ? 1 : 0); }
void soundStop(const char* name) { gh_host_sound_stop(name); }
void vibrate(int milliseconds) { gh_host_vibrate(milliseconds); }
void vibrateStop() { gh_host_vibrate_stop(); }
bool recordsSave(const char* text) { return gh_host_records_save(text) != 0; }

}  // namespace web::host
