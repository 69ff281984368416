/*
 * Paints sprites pixel by pixel into a field of colour indices, and builds a whole map by painting
 * one sprite per cell.
 */
#include "levelc/field_picture.hpp"

namespace zog::levelc {

void FieldPicture::draw_sprite(const SpriteSheet& sprites, int n, int x, int y, int water_y) {
    for (int i = 0; i < sprites.width(n); ++i) {
        for (int k = 0; k < sprites.height(n); ++k) {
            const int px = x + i, py = y + k;
            const uint8_t c = sprites.pixel(n, i, k);
            if (c == 0 || px < 0 || py < 0 || px >= kFieldWidth || py >= kFieldHeight) continue;
            // Setting bit 6 leaves bit 7 alone, so tinted ground stays solid; row water_y itself
            // is not tinted.
            pixels_[size_t(py * kFieldWidth + px)] = py > water_y ? uint8_t(c | 0x40) : c;
        }
    }
}

FieldPicture draw_map(const TileMap& map, const SpriteSheet& sprites, int water_y) {
    FieldPicture picture;
    // Row by row, so where sprites overlap the later cell wins.
    for (int row = 0; row < kMapRows; ++row)
        for (int column = 0; column < kMapColumns; ++column)
            picture.draw_sprite(sprites, map[size_t(row * kMapColumns + column)],
                                column * kTileWidth, row * kTileHeight, water_y);
    return picture;
}

}  // namespace zog::levelc
