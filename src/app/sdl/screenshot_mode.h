#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "app/sdl/asset_files.h"
#include "app/sdl/options.h"
#include "app/shared/presentation.h"
#include "engine/assets.h"
#include "engine/drawlist.h"

namespace desktop {

// Renders a draw list offscreen with the software renderer (no display needed) into a new
// RGBA surface of width x height pixels; the caller frees it. Null on failure.
SDL_Surface* renderOffscreen(const std::vector<engine::DrawOp>& ops, const engine::Assets& assets,
                             const AssetFiles& files, int width, int height,
                             const frontend::Presentation& how = {});

// `--script FILE --screenshot OUT.png`: plays the script in the simulator and saves the last
// frame as a picture. Returns the process exit status.
int runScreenshot(const Options& options, const AssetFiles& files);

}  // namespace desktop
