#pragma once
// Texts and the title logo drawn into the draw page with the sprite drawer.
#include <cstdint>
#include <span>

#include "display/text.hpp"

namespace zog {

struct Program;

TextPosition draw_text(Program& p, std::span<const uint8_t> text, int16_t y);
// The game palette as the source palette; content without one keeps it black.
void use_game_palette(Program& p);
// Sprites 215, 216 and 214 at the top of the screen.
void draw_title_logo(Program& p);
// After a pause, a black screen with the title logo, shown and kept as the
// background for the texts drawn over it.
void set_up_logo_page(Program& p);

}  // namespace zog
