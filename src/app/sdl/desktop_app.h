#pragma once
#include "app/sdl/asset_files.h"
#include "app/sdl/options.h"

namespace desktop {

// The game in a window: a fixed 30 frames a second, drawn once per displayed frame,
// letterboxed at any window size. Returns the process exit status.
// kExitNoDisplay: there is no display to open a window on (./run then draws screenshots).
inline constexpr int kExitNoDisplay = 3;
int runWindowed(const Options& options, const AssetFiles& files);

}  // namespace desktop
