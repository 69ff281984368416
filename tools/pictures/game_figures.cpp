/*
 * Loads the game's palette and sprites, recolours a painted canvas with the scenery part of that
 * palette, and stamps sprites on it. The recolouring has to come before the stamps: it would
 * otherwise replace the figures' own colours, which are not among the scenery's. Both drawing
 * steps use the 128 colours that read_game_art converts to 0..1.
 */
#include "game_figures.hpp"

namespace zog::pictures {

bool read_game_art(std::span<const uint8_t> sprite_set, std::span<const uint8_t> palette,
                   GameArt& out, std::string& why) {
    if (palette.size() != 768) {
        why = "the palette is not 768 bytes";
        return false;
    }
    if (!out.sprites.read(sprite_set, why)) return false;
    // Only the first 384 of the 768 bytes are used, 128 colours of three; 63 becomes 1.0.
    for (size_t i = 0; i < out.palette.size(); ++i)
        out.palette[i] = {palette[i * 3] / 63.0f, palette[i * 3 + 1] / 63.0f,
                          palette[i * 3 + 2] / 63.0f};
    out.present = true;
    return true;
}

namespace {

// The scenery's colours: the rocks, wood, bone, greens, glints and the cave air
// (base colours 0..31), the fire colours of torches and the title (yellow,
// reds, orange, flame), and their twins; none of the figures' own.
bool scenery(size_t colour) {
    // Dropping bit 6 folds a water twin onto its base colour, so 114 is judged as 50.
    const size_t base = colour & 0x3F;
    return base < 32 || base == 50 || base == 55 || base == 56 || base == 58 || base == 63;
}

}  // namespace

void in_game_colours(Canvas& c, const GameArt& art) {
    if (!art.present) return;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb& p = c.at(x, y);
            float best = 1e9f;
            Rgb nearest = p;
            for (size_t i = 0; i < art.palette.size(); ++i) {
                if (!scenery(i)) continue;
                const Rgb& q = art.palette[i];
                const Rgb d = p - q;
                // A squared distance weighted by how strongly the eye responds to each component,
                // green most. On a tie the lower index stays.
                const float e = d.r * d.r * 0.3f + d.g * d.g * 0.59f + d.b * d.b * 0.11f;
                if (e < best) {
                    best = e;
                    nearest = q;
                }
            }
            p = nearest;
        }
    }
}

void stamp_sprite(Canvas& c, const GameArt& art, const Stamp& s) {
    const int w = art.sprites.width(s.sprite), h = art.sprites.height(s.sprite);
    for (int column = 0; column < w; ++column) {
        for (int row = 0; row < h; ++row) {
            const uint8_t colour =
                art.sprites.pixel(s.sprite, s.mirrored ? w - 1 - column : column, row);
            if (colour == 0) continue;
            for (int dy = 0; dy < s.scale; ++dy) {
                const int y = s.y + row * s.scale + dy;
                // Setting bit 6 selects the twin, 5 becoming 69, and the masks keep the index
                // inside the 128 colours. The row at water_line itself is still dry.
                const uint8_t shown =
                    y > s.water_line ? uint8_t((colour | 0x40) & 0x7F) : uint8_t(colour & 0x3F);
                for (int dx = 0; dx < s.scale; ++dx) {
                    const int x = s.x + column * s.scale + dx;
                    // Canvas::at does no bounds check, so clipping has to happen here.
                    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                        c.at(x, y) = art.palette[shown];
                }
            }
        }
    }
}

}  // namespace zog::pictures
