#include "app/shared/draw_packing.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::DrawOp;
using frontend::DrawPacking;

double at(const DrawPacking& p, std::size_t entry, std::size_t field) {
    return p.entries()[entry * DrawPacking::kStride + field];
}

std::string_view text(const DrawPacking& p, std::size_t entry) {
    return {p.texts() + static_cast<std::size_t>(at(p, entry, 6)),
            static_cast<std::size_t>(at(p, entry, 7))};
}

std::vector<DrawOp> everyKind() {
    std::vector<DrawOp> ops(6);
    ops[0].kind = DrawOp::Kind::Sprite;
    ops[0].sprite = "pkecursor";
    ops[0].frame = 1;
    ops[0].x = 240.5;
    ops[0].y = 125;
    ops[0].xscale = -1;
    ops[0].yscale = 2;
    ops[0].angle = 90;
    ops[0].colour = 0x0000FF;
    ops[0].alpha = 0.5;
    ops[1].kind = DrawOp::Kind::Rect;
    ops[1].filled = true;
    ops[1].x1 = 1, ops[1].y1 = 2, ops[1].x2 = 3, ops[1].y2 = 4;
    ops[2].kind = DrawOp::Kind::Circle;
    ops[2].x = 10, ops[2].y = 20, ops[2].radius = 30;
    ops[3].kind = DrawOp::Kind::Line;
    ops[3].x1 = 5, ops[3].y1 = 6, ops[3].x2 = 7, ops[3].y2 = 8, ops[3].width = 9;
    ops[4].kind = DrawOp::Kind::Text;
    ops[4].font = "font_pke01";
    ops[4].text = "X: 0.00";
    ops[4].x = 80, ops[4].y = 595;
    ops[5].kind = DrawOp::Kind::Text;
    ops[5].font = "font_results";
    ops[5].text = "ghosts\ncaptured: 1";
    return ops;
}

TEST(DrawPacking, EveryKindOfEntryLandsInItsFields) {
    DrawPacking p;
    p.pack(everyKind());
    ASSERT_EQ(p.count(), 6u);
    // Sprite: kind, colour, alpha, name, frame, x, y, xscale, yscale, angle.
    const std::vector<double> sprite{0, 0x0000FF, 0.5, 0, 1, 240.5, 125, -1, 2, 90};
    for (std::size_t f = 0; f < sprite.size(); ++f) EXPECT_EQ(at(p, 0, f), sprite[f]) << f;
    EXPECT_EQ(p.name(static_cast<std::size_t>(at(p, 0, 3))), "pkecursor");
    struct Case {
        std::size_t entry;
        std::vector<double> fields;  // from field 0
    };
    const Case cases[] = {
        {1, {1, 0xFFFFFF, 1, 1, 1, 2, 3, 4}},
        {2, {2, 0xFFFFFF, 1, 0, 10, 20, 30}},
        {3, {3, 0xFFFFFF, 1, 0, 5, 6, 7, 8, 9}},
        {4, {4, 0xFFFFFF, 1, 1, 80, 595}},
    };
    for (const Case& c : cases)
        for (std::size_t f = 0; f < c.fields.size(); ++f)
            EXPECT_EQ(at(p, c.entry, f), c.fields[f]) << "entry " << c.entry << " field " << f;
    EXPECT_EQ(p.name(static_cast<std::size_t>(at(p, 4, 3))), "font_pke01");
    EXPECT_EQ(text(p, 4), "X: 0.00");
    EXPECT_EQ(text(p, 5), "ghosts\ncaptured: 1");
}

TEST(DrawPacking, NamesKeepTheirIndexesFromFrameToFrame) {
    DrawPacking p;
    p.pack(everyKind());
    const std::size_t names = p.nameCount();
    EXPECT_EQ(names, 3u);  // one sprite, two fonts
    std::vector<DrawOp> next = everyKind();
    std::swap(next[0], next[4]);  // the same names in another order
    p.pack(next);
    EXPECT_EQ(p.nameCount(), names);
    EXPECT_EQ(p.name(static_cast<std::size_t>(at(p, 4, 3))), "pkecursor");
    EXPECT_EQ(p.name(static_cast<std::size_t>(at(p, 0, 3))), "font_pke01");
    EXPECT_EQ(text(p, 0), "X: 0.00");
}

TEST(DrawPacking, AnEmptyFrameHasNoEntries) {
    DrawPacking p;
    p.pack(everyKind());
    p.pack({});
    EXPECT_EQ(p.count(), 0u);
}

}  // namespace
