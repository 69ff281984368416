#pragma once
// The picture of a level for the level viewer: its map drawn from the tiles
// (in the game palette when there is one), doubled, with the platforms, their
// names and numbers, the door, wait and object points, the start positions, the
// objects and the water line drawn over it, a caption below, and under that the
// map once more with every row under water.
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/palette.hpp"
#include "levelc/level_model.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3
};

// `palette`: the game palette, or none for a stand-in palette that shows solid
// colours brown and water-tinted ones blue.
RgbPicture draw_level_picture(const Level& level, const SpriteSheet& sprites,
                              const std::optional<RgbPalette>& palette);

// The map alone, drawn the same way and doubled, with nothing over it: dry, and
// below that with its lower half under water. For the sheet of tile compositions.
RgbPicture draw_map_picture(const TileMap& map, const SpriteSheet& sprites,
                            const std::optional<RgbPalette>& palette);

}  // namespace zog::levelc
