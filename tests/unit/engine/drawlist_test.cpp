#include "engine/drawlist.h"

#include <gtest/gtest.h>

#include <string>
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
