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

// A strip of lines, painted, is the same entries as its lines drawn one by one, in the colour
// and opacity of the moment, and nothing at all at zero opacity or with fewer than two points.
TEST(DrawList, ALineStripIsItsLinesOneByOne) {
    const DrawList::Point points[] = {{0, 0}, {10.5, -3}, {10.5, -3}, {1e9, 0.25}, {-7, 800}};
    DrawList strip, single;
    for (DrawList* d : {&strip, &single}) {
        d->setColour(engine::kRed);
        d->setAlpha(1.5);  // drawn at full opacity, as every entry is
    }
    strip.sprite("pkecursor", 0, 1, 2);
    strip.lineStrip(points, std::size(points), 4);
    strip.lineStrip(points + 1, 2, 4);
    strip.text(3, 4, "after");
    single.sprite("pkecursor", 0, 1, 2);
    for (std::size_t i = 1; i < std::size(points); ++i)
        single.line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, 4);
    single.line(points[1].x, points[1].y, points[2].x, points[2].y, 4);
    single.text(3, 4, "after");
    ASSERT_EQ(strip.ops().size(), 4u);  // a strip is one entry, however many points
    const std::vector<engine::DrawOp> painted = engine::asLines(strip.ops());
    ASSERT_EQ(painted.size(), single.ops().size());
    const auto fields = [](const engine::DrawOp& o) {
        return std::make_tuple(o.kind, o.filled, o.frame, o.colour, o.sprite, o.font, o.x, o.y,
                               o.xscale, o.yscale, o.angle, o.x1, o.y1, o.x2, o.y2, o.radius,
                               o.width, o.alpha, std::string_view(o.text));
    };
    for (std::size_t i = 0; i < painted.size(); ++i)
        EXPECT_EQ(fields(painted[i]), fields(single.ops()[i])) << i;

    DrawList d;
    d.lineStrip(points, 1, 4);
    d.lineStrip(points, 0, 4);
    d.setAlpha(0);
    d.lineStrip(points, std::size(points), 4);
    EXPECT_TRUE(d.ops().empty());
}

// Far more points than one block of the frame's store holds, and one strip longer than a
// block: each strip still reads as it was drawn.
TEST(DrawList, EveryStripOfAFrameStaysReadableUntilTheNextFrame) {
    DrawList d;
    std::vector<std::vector<DrawList::Point>> drawn;
    for (int i = 0; i < 400; ++i) {
        const std::size_t count = i == 200 ? 5000 : 51;
        auto& points = drawn.emplace_back();
        for (std::size_t p = 0; p < count; ++p) points.push_back({i + 0.5, p * 0.25});
        d.lineStrip(points.data(), points.size(), 4);
    }
    ASSERT_EQ(d.ops().size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const engine::DrawPoints& kept = d.ops()[i].points;
        ASSERT_EQ(kept.count, drawn[i].size()) << i;
        for (std::size_t p = 0; p < kept.count; ++p) {
            ASSERT_EQ(kept.data[p].x, drawn[i][p].x) << i << " " << p;
            ASSERT_EQ(kept.data[p].y, drawn[i][p].y) << i << " " << p;
        }
    }
}

TEST(DrawList, AKeptDrawingKeepsItsTextsAndPointsThroughLaterFrames) {
    DrawList d;
    d.text(240, 400, "00:00:03");
    d.sprite("pkecursor", 0, 10, 20);
    const DrawList::Point curve[] = {{1, 2}, {3, 4}, {5, 6}};
    d.lineStrip(curve, std::size(curve), 5);
    KeptDrawing kept = d.ops();
    const KeptDrawing copy = kept;
    kept = KeptDrawing();  // the copy shares the texts and keeps them alive
    const DrawList::Point later[] = {{-1, -1}, {-2, -2}, {-3, -3}, {-4, -4}};
    for (const char* text : {"00:00:04", "CHANGE MODE", "a text longer than the first one"}) {
        d.beginFrame();
        d.text(240, 400, text);
        d.lineStrip(later, std::size(later), 4);
    }
    const std::vector<engine::DrawOp>& ops = copy;
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].text, "00:00:03");
    EXPECT_EQ(ops[0].x, 240);
    EXPECT_EQ(ops[1].sprite, "pkecursor");
    const std::vector<engine::DrawOp> lines = engine::asLines({ops[2]});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::make_tuple(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2),
              std::make_tuple(1.0, 2.0, 3.0, 4.0));
    EXPECT_EQ(std::make_tuple(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2),
              std::make_tuple(3.0, 4.0, 5.0, 6.0));
    EXPECT_EQ(d.ops()[0].text, "a text longer than the first one");
}

}  // namespace
