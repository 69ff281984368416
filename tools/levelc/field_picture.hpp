#pragma once
// A level's play field as the game draws it from the tile map: 320 x 192
// colour indices, solid where bit 7 is set, tinted (bit 6) below the water line.
#include <array>
#include <cstdint>

#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

inline constexpr int kFieldWidth = 320;
inline constexpr int kFieldHeight = 192;
inline constexpr int kMapColumns = 20;
inline constexpr int kMapRows = 16;

using TileMap = std::array<uint8_t, kMapColumns * kMapRows>;

class FieldPicture {
  public:
    uint8_t at(int x, int y) const { return pixels_[size_t(y * kFieldWidth + x)]; }
    // Outside the play field nothing is solid.
    bool solid(int x, int y) const {
        return x >= 0 && y >= 0 && x < kFieldWidth && y < kFieldHeight && (at(x, y) & 0x80) != 0;
    }

    // Draws sprite n with its top-left at (x, y) the way the game does: colour 0
    // transparent, rows below `water_y` tinted; parts outside the field are cut off.
    void draw_sprite(const SpriteSheet& sprites, int n, int x, int y, int water_y);

  private:
    std::array<uint8_t, kFieldWidth * kFieldHeight> pixels_{};
};

// The map drawn cell by cell over colour 0, rows below `water_y` tinted.
FieldPicture draw_map(const TileMap& map, const SpriteSheet& sprites, int water_y);

}  // namespace zog::levelc
