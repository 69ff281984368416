/*
 * Joins the text layout and the logo to the sprite drawer, so both land in the draw page as
 * sprites.
 */
#include "shell/screen_text.hpp"

#include "display/display.hpp"
#include "display/palette.hpp"
#include "game/sprites.hpp"
#include "program/program.hpp"

namespace zog {

namespace {

// Lets the layout code draw glyphs through Program without knowing it; only a reference is kept,
// so the object must not outlive that Program.
class SpriteGlyphs final : public GlyphDrawer {
  public:
    explicit SpriteGlyphs(Program& p) : p_(p) {}
    void draw_glyph(int16_t sprite, int16_t x, int16_t y) override {
        draw_sprite(p_, sprite, x, y);
    }

  private:
    Program& p_;
};

}  // namespace

TextPosition draw_text(Program& p, std::span<const uint8_t> text, int16_t y) {
    SpriteGlyphs glyphs(p);
    return draw_text(glyphs, text, 0, y);
}

void use_game_palette(Program& p) {
    if (p.content.game_palette.size() >= kPaletteBytes)
        load_game_palette(p.palette, p.content.game_palette.first<kPaletteBytes>());
}

void draw_title_logo(Program& p) {
    draw_sprite(p, kTitleLogoLeft, 16, 0);
    draw_sprite(p, kTitleLogoRight, 227, 0);
    draw_sprite(p, kTitleLogoMiddle, 97, 0);
}

void set_up_logo_page(Program& p) {
    wait_frames(p.pc, 40);
    clear_video_memory(p.pc);
    draw_title_logo(p);
    save_background(p.pc, p.display);
    flip_pages(p.pc, p.display);
    // After the flip the other page gets the logo too, so both pages hold it.
    restore_page(p.pc, p.display);
}

}  // namespace zog
