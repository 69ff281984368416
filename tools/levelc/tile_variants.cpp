#include "levelc/tile_variants.hpp"

#include <array>
#include <cstdint>

namespace zog::levelc {

namespace {

// Tiles that look alike to the map: rock A's insides, tops, bottoms, left and
// right faces, and the insides of rock B and rock C.
constexpr std::array<std::array<uint8_t, 2>, 7> kFamilies{
    {{1, 2}, {5, 6}, {8, 9}, {10, 11}, {12, 13}, {48, 49}, {72, 73}}};

// A small integer hash of the cell, so that neighbours do not fall into rows
// or a checkerboard.
unsigned pick(int column, int row) {
    unsigned h = unsigned(column) * 0x9E37u + unsigned(row) * 0x85EBu;
    h ^= h >> 7;
    h *= 0x2C1Bu;
    h ^= h >> 9;
    return h;
}

bool same_ground(const SpriteSheet& sprites, int a, int b) {
    if (sprites.width(a) != sprites.width(b) || sprites.height(a) != sprites.height(b))
        return false;
    for (int x = 0; x < sprites.width(a); ++x)
        for (int y = 0; y < sprites.height(a); ++y)
            if ((sprites.pixel(a, x, y) & 0x80) != (sprites.pixel(b, x, y) & 0x80)) return false;
    return true;
}

}  // namespace

void vary_rock(TileMap& map, const SpriteSheet& sprites) {
    std::array<bool, kFamilies.size()> usable{};
    for (size_t f = 0; f < kFamilies.size(); ++f)
        usable[f] = same_ground(sprites, kFamilies[f][0], kFamilies[f][1]);
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapColumns; ++column) {
            uint8_t& tile = map[size_t(row * kMapColumns + column)];
            for (size_t f = 0; f < kFamilies.size(); ++f) {
                const auto& family = kFamilies[f];
                if (!usable[f] || (tile != family[0] && tile != family[1])) continue;
                tile = family[pick(column, row) % family.size()];
                break;
            }
        }
    }
}

}  // namespace zog::levelc
