#pragma once
// Writes checked levels as the game's level-set image (the header, both level
// orders and code lists, then every level's record, lists and title) and the
// unpacked block of all maps.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "levelc/diagnostics.hpp"
#include "levelc/level_model.hpp"

namespace zog::levelc {

inline constexpr size_t kMaxMaps = kMapBlockBytes / kMapBytes;

struct LevelImage {
    std::vector<uint8_t> image;
    std::vector<uint8_t> map_block;  // kMapBlockBytes, unpacked
    int map_count = 0;               // different maps of levels in it
};

// The two maps the scenes are played over, at kPlainMap and kLogoMap in the block.
struct SceneMaps {
    TileMap plain{};
    TileMap logo{};
};

// `pool`: the level records, in image order; `orders`: per mode, positions in the pool.
// The levels' maps take the places the scenes leave free. Nothing when the maps
// or the image do not fit (reported).
std::optional<LevelImage> write_level_image(const std::vector<const Level*>& pool,
                                            const std::array<std::vector<size_t>, 2>& orders,
                                            const SceneMaps& scenes, Diagnostics& diagnostics);

// A stored value v >= 0 with three_quarters(v) == scaled, for scaled >= 0: how a
// play-field row (or fine row) is written on the level data's 256-row scale.
constexpr int16_t to_level_scale(int scaled) {
    return int16_t(4 * (scaled / 3) + scaled % 3);
}

}  // namespace zog::levelc
