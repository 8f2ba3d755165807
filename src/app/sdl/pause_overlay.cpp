#include "app/sdl/pause_overlay.h"

#include "engine/world.h"

namespace desktop {

namespace {
// Dark enough that the words stand out on the brightest frame (the white flash), light
// enough that the hunt can still be made out under them.
constexpr double kDimming = 0.6;
}  // namespace

std::vector<engine::DrawOp> pausedFrame(const std::vector<engine::DrawOp>& lastFrame) {
    using engine::DrawOp;
    std::vector<DrawOp> ops = lastFrame;
    DrawOp dim;
    dim.kind = DrawOp::Kind::Rect;
    dim.filled = true;
    dim.x2 = engine::kRoomWidth;
    dim.y2 = engine::kRoomHeight;
    dim.colour = engine::kBlack;
    dim.alpha = kDimming;
    ops.push_back(dim);
    auto line = [&](const char* text, std::string_view font, double y) {
        DrawOp t;
        t.kind = DrawOp::Kind::Text;
        t.font = font;
        t.x = engine::kRoomWidth / 2;
        t.y = y;
        t.colour = engine::kWhite;
        t.text = text;
        ops.push_back(t);
    };
    line(kPausedText, "font_results", engine::kRoomHeight / 2 - 30);
    line(kResumeText, "font_caption", engine::kRoomHeight / 2 + 30);
    return ops;
}

}  // namespace desktop
