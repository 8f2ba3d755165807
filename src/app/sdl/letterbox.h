#pragma once

namespace desktop {

// Where the 480 x 800 play area sits in an output of the given pixel size: as large as fits,
// centred, with bars on the two spare sides. Any real scale, so the picture fills the window.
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
