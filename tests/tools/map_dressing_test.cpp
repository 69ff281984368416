#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formats/byte_order.hpp"
#include "levelc/floating_decoration.hpp"
#include "levelc/platform_signs.hpp"
#include "levelc/tile_variants.hpp"

namespace zog::levelc {
namespace {

// A sprite set of the map tiles: 1 and 2 solid everywhere, 5 and the posts
// (106, 107) solid, every other tile open air.
SpriteSheet sheet() {
    const auto pixel = [](int tile) -> uint8_t {
        switch (tile) {
            case 1:
                return 0x81;
            case 2:
                return 0x82;
            case 5:
            case 106:
            case 107:
                return 0x83;
            default:
                return 0x04;
        }
    };
    constexpr int kTiles = kTileCount;
    std::vector<uint8_t> blob(664 * 4, 0);
    std::vector<uint8_t> bank;
    for (int t = 0; t < kTiles; ++t) {
        blob[size_t(t) * 4] = uint8_t(bank.size());
        blob[size_t(t) * 4 + 1] = uint8_t(bank.size() >> 8);
        blob[size_t(t) * 4 + 2] = kTileWidth;
        blob[size_t(t) * 4 + 3] = kTileHeight;
        bank.insert(bank.end(), size_t(kTileWidth * kTileHeight), pixel(t));
    }
    for (int b = 0; b < 4; ++b) {
        const uint32_t n = b == 0 ? uint32_t(bank.size()) : 0;
        put_le32(blob, n);
        if (b == 0) blob.insert(blob.end(), bank.begin(), bank.end());
    }
    SpriteSheet s;
    std::string why;
    EXPECT_TRUE(s.read(blob, why)) << why;
    return s;
}

TEST(TileVariants, AlikeTilesSpreadByPositionAndOthersStay) {
    TileMap map{};
    for (size_t i = 0; i < map.size(); ++i) map[i] = i % 3 == 0 ? 5 : i % 3 == 1 ? 1 : 0;
    TileMap varied = map;
    const SpriteSheet sprites = sheet();
    vary_rock(varied, sprites);

    std::set<int> rock;
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] == 1) {
            rock.insert(varied[i]);
        } else {
            EXPECT_EQ(varied[i], map[i]) << "5 and 6 differ in their solid pixels; 0 is no rock";
        }
    }
    EXPECT_EQ(rock, (std::set<int>{1, 2})) << "both members of the family appear";

    TileMap again = varied;
    vary_rock(again, sprites);
    EXPECT_EQ(again, varied) << "the position alone decides, whichever member the map gave";
}

TEST(FloatingDecoration, DecorationTouchesRockItselfOrThroughTheDecorationAboveIt) {
    TileMap map{};
    const auto put = [&](int row, int column, uint8_t tile) {
        map[size_t(row * kMapColumns + column)] = tile;
    };
    put(0, 5, 1);  // a vine hanging from the ceiling, piece by piece
    put(1, 5, 141);
    put(2, 5, 142);
    put(3, 5, 143);
    put(15, 2, 1);  // grass on the floor
    put(14, 2, 146);
    put(14, 3, 160);  // a torch needs no rock
    put(8, 10, 168);  // a crystal in the middle of the wall
    put(8, 11, 170);  // and moss beside it, rooted in nothing but the crystal
    EXPECT_EQ(floating_decoration(map, sheet()), (std::vector<MapCell>{{8, 10}, {8, 11}}));
    EXPECT_TRUE(grows_from_rock(132));
    EXPECT_FALSE(grows_from_rock(160));
}

TEST(UnsupportedPosts, APostStandsOnAFloorOrOnThePostBelowIt) {
    TileMap map{};
    const auto put = [&](int row, int column, uint8_t tile) {
        map[size_t(row * kMapColumns + column)] = tile;
    };
    for (int c = 0; c < kMapColumns; ++c) put(15, c, 1);  // the floor
    put(12, 3, 106);                                      // a post down to its foot on the floor
    put(13, 3, 106);
    put(14, 3, 107);
    put(8, 9, 106);  // a post under a high log that ends in the air
    put(9, 9, 107);
    put(10, 14, 107);  // a foot over the void, and one on a rock in the cave
    put(5, 16, 107);
    put(6, 16, 2);
    put(15, 18, 107);  // a foot on the bottom row, over nothing at all
    EXPECT_EQ(unsupported_posts(map, sheet()), (std::vector<MapCell>{{9, 9}, {10, 14}, {15, 18}}));
    EXPECT_FALSE(holds_up(113)) << "a tusk strut leans: it is drawn slanting";
    EXPECT_FALSE(holds_up(101));
}

// A slab high on the left and a rock floor low on the right, a route between
// them, the craft starting over the floor's right end.
Level two_platforms() {
    Level l;
    const auto put = [&](int row, int column, uint8_t tile) {
        l.map[size_t(row * kMapColumns + column)] = tile;
    };
    for (int c = 2; c <= 5; ++c) put(5, c, 97);  // the slab: open air in this sheet
    for (int r = 10; r < kMapRows; ++r)
        for (int c = 10; c <= 13; ++c) put(r, c, 1);
    l.platforms = {{'A', 32, 95, 60, 40, 72, 64, 1}, {'B', 160, 223, 120, 200, 184, 192, 2}};
    l.passengers = {{ObjectClassId::man, 0, {{0, 10}, {1, 0}}}};
    l.start = {Point{216, 110}, Point{216, 110}};
    return l;
}

int tile(const Level& l, int row, int column) {
    return l.map[size_t(row * kMapColumns + column)];
}

TEST(UnheldLogs, ALogRestsOnAWallAPostOrRockOrHangsFromTheRockAbove) {
    TileMap map{};
    const auto put = [&](int row, int column, uint8_t tile) {
        map[size_t(row * kMapColumns + column)] = tile;
    };
    const auto log = [&](int row, int first, int last) {
        for (int c = first; c <= last; ++c) put(row, c, c == first ? 101 : c == last ? 104 : 102);
    };
    for (int c = 0; c < kMapColumns; ++c) put(0, c, 1);  // the ceiling
    for (int r = 0; r < kMapRows; ++r) put(r, 0, 1);     // the left wall
    log(5, 1, 3);                                        // set against the wall
    log(8, 6, 8);                                        // on a post
    put(9, 7, 107);
    log(11, 2, 4);  // lying on a rock
    put(12, 3, 2);
    log(4, 10, 12);  // hung at both ends on vines from the ceiling
    for (const int c : {10, 12}) {
        put(1, c, 141);
        put(2, c, 142);
        put(3, c, 142);
    }
    log(3, 3, 6);  // hung at one end only
    put(1, 6, 141);
    put(2, 6, 142);
    log(4, 14, 16);  // the left vine's end piece fades out over the log
    put(1, 14, 141);
    put(2, 14, 142);
    put(3, 14, 143);
    put(1, 16, 141);
    put(2, 16, 142);
    put(3, 16, 142);
    log(7, 14, 16);  // a vine piece that hangs from nothing
    put(6, 15, 142);
    log(12, 10, 13);  // nothing at all, and a lone log tile
    put(13, 18, 105);
    EXPECT_EQ(
        unheld_logs(map, sheet()),
        (std::vector<LogRun>{{3, 3, 6}, {4, 14, 16}, {7, 14, 16}, {12, 10, 13}, {13, 18, 18}}));
}

TEST(PlatformSigns, HangUnderThePlatformOrStandOverItClearOfWhatCoversIt) {
    const SpriteSheet sprites = sheet();
    Level l = two_platforms();
    const auto problems = place_signs_and_doorways(l, draw_map(l.map, sprites, 191), sprites);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(tile(l, 4, 2), kStoneDoorway) << "the slab's door at x 40";
    EXPECT_EQ(tile(l, 6, 3), kSignTiles[0]) << "under the slab, nearest its middle";
    EXPECT_EQ(tile(l, 9, 12), kRockDoorway) << "the rock floor's door at x 200";
    // Rock under the floor: the sign hangs beside its left end.
    EXPECT_EQ(tile(l, 10, 9), kSignTiles[1]);

    Level logs = two_platforms();
    logs.map[size_t(4 * kMapColumns + 2)] = 157;
    EXPECT_TRUE(place_signs_and_doorways(logs, draw_map(logs.map, sprites, 191), sprites).empty());
    EXPECT_EQ(tile(logs, 4, 2), 157) << "a doorway the map draws is kept";
}

TEST(PlatformSigns, APlatformWithNoRoomForItsSignIsAProblem) {
    const SpriteSheet sprites = sheet();
    Level l = two_platforms();
    l.platforms[1].wait_x = 168;  // now the waiting point covers column 10
    for (const int column : {11, 14}) l.map[size_t(9 * kMapColumns + column)] = 1;
    for (const int column : {9, 14}) l.map[size_t(10 * kMapColumns + column)] = 1;
    const auto problems = place_signs_and_doorways(l, draw_map(l.map, sprites, 191), sprites);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].platform, 1);
    EXPECT_NE(problems[0].what.find("no room for its number sign"), std::string::npos);
}

}  // namespace
}  // namespace zog::levelc
