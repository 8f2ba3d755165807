#pragma once
#include "app/sdl/asset_files.h"
#include "app/sdl/options.h"

namespace desktop {

// The game in a window: a fixed 30 frames a second, drawn once per displayed frame,
// letterboxed at any window size. Returns the process exit status: 1 also when the recording
// asked for could not be written.
// kExitNoDisplay: there is no display to open a window on (./run then draws screenshots).
inline constexpr int kExitNoDisplay = 3;
// kExitOptionError: the command line asks for something the game refuses (as a bad option).
inline constexpr int kExitOptionError = 2;
int runWindowed(const Options& options, const AssetFiles& files);

}  // namespace desktop
