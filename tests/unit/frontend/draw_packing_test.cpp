#include "app/shared/draw_packing.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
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

// The layout as the page reads it, read back the page's way: kind -> field -> slot, and the
// kinds' codes.
struct ReadLayout {
    double stride = 0;
    std::map<std::string, double> kinds;
    std::map<std::string, std::map<std::string, double>> fields;
};

ReadLayout readLayout(const std::string& json) {
    ReadLayout layout;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(json, m, std::regex(R"re(^\{"stride":(\d+),)re")));
    layout.stride = std::stod(m[1]);
    const std::regex group(R"re("(\w+)":\{((?:"\w+":\d+,?)+)\})re");
    const std::regex member(R"re("(\w+)":(\d+))re");
    for (std::sregex_iterator g(json.begin(), json.end(), group), end; g != end; ++g) {
        const std::string body = (*g)[2];
        for (std::sregex_iterator f(body.begin(), body.end(), member); f != end; ++f) {
            if ((*g)[1] == "kinds")
                layout.kinds[(*f)[1]] = std::stod((*f)[2]);
            else
                layout.fields[(*g)[1]][(*f)[1]] = std::stod((*f)[2]);
        }
    }
    return layout;
}

TEST(DrawPacking, TheLayoutThePageReadsIsWhereThePackingWrites) {
    const ReadLayout layout = readLayout(frontend::drawLayoutJson());
    ASSERT_EQ(layout.stride, static_cast<double>(DrawPacking::kStride));
    DrawPacking p;
    p.pack(everyKind());
    auto field = [&](std::size_t entry, const std::string& kind, const std::string& name) {
        const auto& group = layout.fields.at(kind);
        const auto slot = group.find(name);
        EXPECT_NE(slot, group.end()) << kind << "." << name << " is not in the layout";
        return slot == group.end() ? -1.0 : at(p, entry, static_cast<std::size_t>(slot->second));
    };
    struct Case {
        std::size_t entry;
        std::string kind;
        std::map<std::string, double> fields;  // besides the entry's own
    };
    const Case cases[] = {
        {0,
         "sprite",
         {{"frame", 1}, {"x", 240.5}, {"y", 125}, {"xscale", -1}, {"yscale", 2}, {"angle", 90}}},
        {1, "rect", {{"filled", 1}, {"x1", 1}, {"y1", 2}, {"x2", 3}, {"y2", 4}}},
        {2, "circle", {{"x", 10}, {"y", 20}, {"radius", 30}}},
        {3, "line", {{"x1", 5}, {"y1", 6}, {"x2", 7}, {"y2", 8}, {"width", 9}}},
        {4, "text", {{"x", 80}, {"y", 595}, {"offset", 0}, {"length", 7}}},
    };
    const std::vector<DrawOp> ops = everyKind();
    for (const Case& c : cases) {
        EXPECT_EQ(field(c.entry, "entry", "kind"), layout.kinds.at(c.kind)) << c.kind;
        EXPECT_EQ(field(c.entry, "entry", "colour"), ops[c.entry].colour) << c.kind;
        EXPECT_EQ(field(c.entry, "entry", "alpha"), ops[c.entry].alpha) << c.kind;
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(field(c.entry, c.kind, name), value) << c.kind << "." << name;
        EXPECT_EQ(layout.fields.at(c.kind).size(),
                  c.fields.size() + (c.kind == "sprite" || c.kind == "text"))
            << c.kind << ": a field the page reads that this test does not check";
    }
    EXPECT_EQ(p.name(static_cast<std::size_t>(field(0, "sprite", "name"))), "pkecursor");
    EXPECT_EQ(p.name(static_cast<std::size_t>(field(4, "text", "font"))), "font_pke01");
    EXPECT_EQ(layout.kinds.size(), 5u);
}

// The page draws lines alone: a strip packs as the lines it stands for, in its place.
TEST(DrawPacking, ALineStripPacksAsItsLines) {
    engine::DrawList d;
    d.setColour(engine::kBlue);
    const engine::DrawList::Point curve[] = {{1, 2}, {3, 4}, {5, 6}};
    d.lineStrip(curve, std::size(curve), 4);
    d.line(7, 8, 9, 10, 5);
    DrawPacking p;
    p.pack(d.ops());
    ASSERT_EQ(p.count(), 3u);
    const std::vector<std::vector<double>> lines{{3, engine::kBlue, 1, 0, 1, 2, 3, 4, 4},
                                                 {3, engine::kBlue, 1, 0, 3, 4, 5, 6, 4},
                                                 {3, engine::kBlue, 1, 0, 7, 8, 9, 10, 5}};
    for (std::size_t e = 0; e < lines.size(); ++e)
        for (std::size_t f = 0; f < lines[e].size(); ++f)
            EXPECT_EQ(at(p, e, f), lines[e][f]) << e << " " << f;
}

}  // namespace
