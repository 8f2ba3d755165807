// Where the closing trap's light panel puts its lights: 30 columns of 3, 11 units apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario/trap/trap_support.h"

namespace {

using engine::DrawOp;
using testing_support::SimDriver;

struct Column {
    int index;  // 1..30 from the left
    double x;
};

class LedPanel : public ::testing::TestWithParam<Column> {};

TEST_P(LedPanel, ColumnStandsAtItsPlaceWithThreeLights) {
    const Column c = GetParam();
    SimDriver d(1);
    d.startHunt();
    d.run("key 3\nframes 81");  // made on the first of these; the panel shows on the 81st
    const auto lights = trap_test::spritesNamed(d, "spr_ledoff");
    ASSERT_EQ(lights.size(), 90u);
    std::vector<double> ys;
    for (const DrawOp& op : lights)
        if (op.x == c.x) ys.push_back(op.y);
    EXPECT_EQ(ys, (std::vector<double>{149, 160, 171})) << "column " << c.index;
    // The panel's picture lies under the lights, at the trap's own place.
    const auto panel = trap_test::spritesNamed(d, "gtrap");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].x, 0);
    EXPECT_EQ(panel[0].y, 0);
}

INSTANTIATE_TEST_SUITE_P(Trap, LedPanel,
                         ::testing::Values(Column{1, 83}, Column{2, 94}, Column{15, 237},
                                           Column{29, 391}, Column{30, 402}),
                         [](const ::testing::TestParamInfo<Column>& info) {
                             return "Column" + std::to_string(info.param.index);
                         });

}  // namespace
