#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levelc/floating_decoration.hpp"
#include "levelc/tile_variants.hpp"

namespace zog::levelc {
namespace {

// A sprite set of the map tiles: 1 and 2 solid everywhere, 5 solid, every other
// tile open air.
SpriteSheet sheet() {
    const auto pixel = [](int tile) -> uint8_t {
        switch (tile) {
            case 1:
                return 0x81;
            case 2:
                return 0x82;
            case 5:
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
        for (int i = 0; i < 4; ++i) blob.push_back(uint8_t(n >> (8 * i)));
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

}  // namespace
}  // namespace zog::levelc
