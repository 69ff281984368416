#pragma once
// The contact sheet: every sprite magnified, numbered and also shown tinted
// (as below the water line), on a neutral background, one catalogue group per
// band. A number that no source defines shows as an empty frame.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/palette.hpp"
#include "spritec/sprite_compiler.hpp"

namespace zog::spritec {

using Rgb = Rgb8;
using SheetPalette = RgbPalette;

inline constexpr int kSheetScale = 3;

// False colours for 1..63, darker and bluer twins for 64..127, and 128..216
// repeating 0..88, as the game palette does; 217..255 black.
SheetPalette generated_palette();

struct SheetPlacement {
    int sprite;
    int x, y;      // top-left of the plain picture
    int tinted_x;  // and of the tinted one, on the same rows
};

struct ContactSheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // row by row, 3 bytes a pixel
    std::vector<SheetPlacement> placements;
};

ContactSheet draw_contact_sheet(const SpriteImages& sprites, const SheetPalette& palette);

}  // namespace zog::spritec
