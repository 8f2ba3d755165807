#include "app/shared/pause_overlay.h"

#include "engine/world.h"

namespace frontend {

namespace {
// Dark enough that the words stand out on the brightest frame (the white flash), light
// enough that the hunt can still be made out under them.
constexpr double kDimming = 0.6;
}  // namespace

std::vector<engine::DrawOp> pausedFrame(const std::vector<engine::DrawOp>& lastFrame,
                                        std::string_view howToResume) {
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
    // The texts are static strings, so the entries' views stay valid as long as the entries.
    auto line = [&](std::string_view text, std::string_view font, double y) {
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
    line(howToResume, "font_caption", engine::kRoomHeight / 2 + 30);
    return ops;
}

}  // namespace frontend
