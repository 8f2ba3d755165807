#include "engine/drawlist.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::DrawList;
using engine::KeptDrawing;

TEST(DrawList, EveryTextOfAFrameStaysReadableUntilTheNextFrame) {
    // Far more text than one block of the frame's store holds, and one text longer than a
    // block: each entry still reads as it was written.
    DrawList d;
    std::vector<std::string> written;
    for (int i = 0; i < 3000; ++i) written.push_back("text number " + std::to_string(i));
    written.insert(written.begin() + 1500, std::string(10000, 'x'));
    for (const std::string& t : written) d.text(0, 0, t);
    d.text(0, 0, "");
    ASSERT_EQ(d.ops().size(), written.size() + 1);
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(d.ops()[i].text, written[i]) << i;
    EXPECT_EQ(d.ops().back().text, "");
}

// A strip of lines is the same entries as its lines drawn one by one, in the colour and
// opacity of the moment, and nothing at all at zero opacity or with fewer than two points.
TEST(DrawList, ALineStripIsItsLinesOneByOne) {
    const DrawList::Point points[] = {{0, 0}, {10.5, -3}, {10.5, -3}, {1e9, 0.25}, {-7, 800}};
    DrawList strip, single;
    for (DrawList* d : {&strip, &single}) {
        d->setColour(engine::kRed);
        d->setAlpha(1.5);  // drawn at full opacity, as every entry is
    }
    strip.lineStrip(points, std::size(points), 4);
    for (std::size_t i = 1; i < std::size(points); ++i)
        single.line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, 4);
    ASSERT_EQ(strip.ops().size(), std::size(points) - 1);
    ASSERT_EQ(strip.ops().size(), single.ops().size());
    const auto fields = [](const engine::DrawOp& o) {
        return std::make_tuple(o.kind, o.filled, o.frame, o.colour, o.sprite, o.font, o.x, o.y,
                               o.xscale, o.yscale, o.angle, o.x1, o.y1, o.x2, o.y2, o.radius,
                               o.width, o.alpha, std::string_view(o.text));
    };
    for (std::size_t i = 0; i < strip.ops().size(); ++i)
        EXPECT_EQ(fields(strip.ops()[i]), fields(single.ops()[i])) << i;

    DrawList d;
    d.lineStrip(points, 1, 4);
    d.lineStrip(points, 0, 4);
    d.setAlpha(0);
    d.lineStrip(points, std::size(points), 4);
    EXPECT_TRUE(d.ops().empty());
}

TEST(DrawList, AKeptDrawingKeepsItsTextsThroughLaterFrames) {
    DrawList d;
    d.text(240, 400, "00:00:03");
    d.sprite("pkecursor", 0, 10, 20);
    KeptDrawing kept = d.ops();
    const KeptDrawing copy = kept;
    kept = KeptDrawing();  // the copy shares the texts and keeps them alive
    for (const char* later : {"00:00:04", "CHANGE MODE", "a text longer than the first one"}) {
        d.beginFrame();
        d.text(240, 400, later);
    }
    const std::vector<engine::DrawOp>& ops = copy;
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "00:00:03");
    EXPECT_EQ(ops[0].x, 240);
    EXPECT_EQ(ops[1].sprite, "pkecursor");
    EXPECT_EQ(d.ops()[0].text, "a text longer than the first one");
}

}  // namespace
