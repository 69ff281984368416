#pragma once
// The game's own sprites in a picture: stamped in the game palette, each pixel
// a block, so that the figures of the pictures are the figures of play.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "canvas.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::pictures {

struct GameArt {
    levelc::SpriteSheet sprites;     // empty: stamps draw nothing
    std::array<Rgb, 128> palette{};  // the base colours and their water twins
    bool present = false;            // read from the game's content
};

// From the compiled sprite set and the game palette (768 bytes of 6-bit RGB).
// False, saying why, when either is not one.
bool read_game_art(std::span<const uint8_t> sprite_set, std::span<const uint8_t> palette,
                   GameArt& out, std::string& why);

struct Stamp {
    int sprite;
    int x, y;       // top-left, in picture pixels
    int scale = 2;  // picture pixels to a sprite pixel
    bool mirrored = false;
    int water_line = kHeight;  // picture rows below it show the sprite's water twins
};

// Every pixel of the canvas becomes its nearest scenery colour of the game
// palette, so that a painted scene wears the game's own colours; without the
// art, nothing changes.
void in_game_colours(Canvas& c, const GameArt& art);

// Draws the stamp over the canvas; transparent pixels and what falls outside
// the picture are left alone.
void stamp_sprite(Canvas& c, const GameArt& art, const Stamp& s);

}  // namespace zog::pictures
