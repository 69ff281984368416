/*
 * Five small levels in two play orders are drawn as one sheet per region, and the grouping, the
 * order and the picture sizes are checked. The level data is otherwise left at its defaults, since
 * only names and regions matter here.
 */
#include "levelc/region_sheet.hpp"

#include <gtest/gtest.h>

namespace zog::levelc {
namespace {

TEST(RegionSheet, GroupsTheLevelsByRegionInPlayOrderAndLeavesOutTheUnnamed) {
    CompiledLevels set;
    for (const auto& [name, region] :
         std::initializer_list<std::pair<const char*, const char*>>{{"den_a", "den"},
                                                                    {"moss_a", "moss"},
                                                                    {"den_b", "den"},
                                                                    {"bare", ""},
                                                                    {"camp_a", "camp"}}) {
        Level l;
        l.name = name;
        l.region = region;
        set.levels.push_back(l);
    }
    // The numbers index set.levels in the order pushed above. Regions appear as first met: moss,
    // den, then camp from the second order. Levels met again there must not be listed twice.
    set.orders[0] = {1, 0, 3, 2};  // moss_a, den_a, bare, den_b
    set.orders[1] = {1, 4, 0, 3, 2};

    const std::vector<RegionSheet> sheets = draw_region_sheets(set, SpriteSheet{}, std::nullopt);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].region, "moss");
    EXPECT_EQ(sheets[1].levels, (std::vector<std::string>{"den_a", "den_b"}));
    EXPECT_EQ(sheets[2].levels, (std::vector<std::string>{"camp_a"})) << "met in the second order";
    // The maps at the game's size, dry and half under water, side by side.
    EXPECT_GT(sheets[1].picture.width, 2 * kFieldWidth);
    // Below three widths, so margins may add less than one further map. The height holds den's two
    // levels one above the other.
    EXPECT_LT(sheets[1].picture.width, 3 * kFieldWidth);
    EXPECT_GT(sheets[1].picture.height, kFieldHeight * 2);
    EXPECT_EQ(sheets[1].picture.rgb.size(),
              size_t(sheets[1].picture.width * sheets[1].picture.height) * 3);
}

}  // namespace
}  // namespace zog::levelc
