#pragma once
// The compiled sprite set as the level tools see it: the sprite compiler's blob,
// read through the sprite directory and the four banks.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/sprite_set.hpp"

namespace zog::levelc {

inline constexpr int kTileCount = 174;  // sprites 0..173 are the map tiles
inline constexpr int kTileWidth = 16;
inline constexpr int kTileHeight = 12;

class SpriteSheet {
  public:
    // No sprites: every sprite is empty (0 x 0), so every tile draws nothing.
    SpriteSheet() = default;

    // Reads a sprite-set blob. Returns false and says why when the blob is not one,
    // leaving the sheet as it was.
    bool read(std::span<const uint8_t> blob, std::string& why);

    int width(int n) const { return entry(n).width; }
    int height(int n) const { return entry(n).height; }
    // Colour of sprite n's pixel (column, row); 0 (transparent) outside the sprite.
    uint8_t pixel(int n, int column, int row) const;

  private:
    SpriteEntry entry(int n) const {
        return n >= 0 && n < kSpriteCount ? sprite_entry(set_, int16_t(n)) : SpriteEntry{};
    }

    // Copies of a sheet share the bytes that `set_` points into.
    std::shared_ptr<const std::vector<uint8_t>> blob_;
    SpriteSet set_;
};

}  // namespace zog::levelc
