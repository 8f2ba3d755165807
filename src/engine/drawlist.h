#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Colours are 24-bit values read as blue, green, red from the top byte.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;

struct DrawOp {
    enum class Kind : std::uint8_t { Sprite, Rect, Circle, Line, Text };
    Kind kind = Kind::Sprite;
    bool filled = false;
    std::string_view sprite;  // static storage: manifest or kind names
    std::string_view font;
    int frame = 0;
    double x = 0, y = 0;  // sprite, circle, text position
    double xscale = 1, yscale = 1, angle = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // rect corners, line ends
    double radius = 0, width = 1;
    Colour colour = kWhite;
    double alpha = 1;
    std::string text;
};

// One frame's drawing as plain data, plus the global drawing state (colour, alpha, font)
// that stays as the last drawing left it, from frame to frame.
class DrawList {
  public:
    void beginFrame() { ops_.clear(); }
    const std::vector<DrawOp>& ops() const { return ops_; }

    void setColour(Colour c) { colour_ = c; }
    void setAlpha(double a) { alpha_ = a; }
    void setFont(std::string_view f) { font_ = f; }
    Colour colour() const { return colour_; }
    double alpha() const { return alpha_; }
    std::string_view font() const { return font_; }

    void sprite(std::string_view name, int frame, double x, double y, double xscale = 1,
                double yscale = 1, double angle = 0, Colour tint = kWhite, double alpha = 1);
    // Rectangles, circles and lines take the current colour and alpha.
    void rect(double x1, double y1, double x2, double y2, bool filled);
    void circle(double x, double y, double radius);
    void line(double x1, double y1, double x2, double y2, double width);
    // Text, centred on its point, in the current font, colour and alpha.
    void text(double x, double y, std::string s);

  private:
    // A new shape in the current colour and alpha, or null when the alpha draws nothing.
    DrawOp* shape(DrawOp::Kind kind);
    std::vector<DrawOp> ops_;
    Colour colour_ = kWhite;
    double alpha_ = 1;
    std::string_view font_;  // the game sets its default before it draws
};

}  // namespace engine
