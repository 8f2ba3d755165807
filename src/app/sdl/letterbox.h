#pragma once

namespace desktop {

// Where the 480 x 800 play area sits in an output of the given pixel size: as large as fits,
// centred, with bars on the two spare sides. Any real scale, so the picture fills the window.
// The largest output, in pixels each way, the game draws and presents at. Software GL puts the
// whole output on the screen at every present: past some 8192 pixels a side that costs
// gigabytes and a present of a tenth of a second, and at 65535 it crashes inside the X
// library. A window manager can grant any size; past this one the game skips its presents
// until the window is back within it.
inline constexpr int kLargestOutput = 8192;

// Whether an output of that pixel size is one the game presents at.
inline bool presentable(int outputWidth, int outputHeight) {
    return outputWidth <= kLargestOutput && outputHeight <= kLargestOutput;
}

struct Letterbox {
    double scale = 1;
    double offsetX = 0, offsetY = 0;

    static Letterbox fit(int outputWidth, int outputHeight);

    double toOutputX(double x) const { return offsetX + x * scale; }
    double toOutputY(double y) const { return offsetY + y * scale; }
    double toPlayX(double px) const { return (px - offsetX) / scale; }
    double toPlayY(double py) const { return (py - offsetY) / scale; }
    // Whether an output pixel position falls on the play area (not on a bar).
    bool inside(double px, double py) const;
};

}  // namespace desktop
