#pragma once

// The page's side of the game's calls to the outside world: sounds, the vibrator, the records
// item. Each lands in the page's script (site/host.js), which owns WebAudio, navigator.vibrate
// and localStorage.
namespace web::host {

void soundPlay(const char* name, bool loop);
void soundStop(const char* name);
void vibrate(int milliseconds);
void vibrateStop();
// Stores the records file's text; false when the browser refused (quota, private mode).
bool recordsSave(const char* text);

}  // namespace web::host
