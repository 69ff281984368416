#pragma once
// The compiled sprite set as the level tools see it: the sprite directory and
// the four banks, read from the sprite compiler's blob.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zog::levelc {

inline constexpr int kTileCount = 174;  // sprites 0..173 are the map tiles
inline constexpr int kTileWidth = 16;
inline constexpr int kTileHeight = 12;

class SpriteSheet {
  public:
    // No sprites: every sprite is empty (0 x 0), so every tile draws nothing.
    SpriteSheet() = default;

    // Reads a sprite-set blob (directory of 664 entries {u16 data offset, u8 width,
    // u8 height}, then each bank as a u32 length and its bytes). Returns false and
    // says why when the blob is not one, leaving the sheet as it was.
    bool read(std::span<const uint8_t> blob, std::string& why);

    int width(int n) const { return entry(n).width; }
    int height(int n) const { return entry(n).height; }
    // Colour of sprite n's pixel (column, row); 0 (transparent) outside the sprite.
    uint8_t pixel(int n, int column, int row) const;

  private:
    struct Entry {
        uint16_t offset = 0;
        uint8_t width = 0, height = 0;
    };
    static constexpr int kSprites = 664;

    Entry entry(int n) const { return n >= 0 && n < kSprites ? entries_[size_t(n)] : Entry{}; }
    static int bank_of(int n);

    std::array<Entry, kSprites> entries_{};
    std::array<std::vector<uint8_t>, 4> banks_;
};

}  // namespace zog::levelc
