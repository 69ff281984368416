#pragma once
// Texts in the one 16 x 16 font whose glyphs are sprites 599..661: byte
// strings with 0xFE (centre this line, first byte only), 0x0D (next line 16
// rows down), 0xFD (next line 8 rows down) and 0x00 (end).
#include <cstddef>
#include <cstdint>
#include <span>

namespace zog {

inline constexpr uint8_t kTextCentre = 0xFE;
inline constexpr uint8_t kTextNewLine = 0x0D;
inline constexpr uint8_t kTextHalfLine = 0xFD;
inline constexpr uint8_t kTextEnd = 0x00;
inline constexpr uint8_t kTextListEnd = 0xFF;
inline constexpr int16_t kGlyphSize = 16;
inline constexpr int16_t kFirstGlyph = 599;
inline constexpr int16_t kNoGlyph = -1;

// Where glyphs go: the sprite drawer, with its transparency, water tint and
// status-area target.
class GlyphDrawer {
  public:
    virtual void draw_glyph(int16_t sprite, int16_t x, int16_t y) = 0;

  protected:
    ~GlyphDrawer() = default;
};

// The sprite that draws a character; kNoGlyph for a byte the font has no
// glyph for (lower case, bytes of a damaged file), which draws as a blank.
int16_t glyph_sprite(uint8_t character);

// Where a line starts: x 0, or centred for a line that begins with 0xFE.
int16_t line_start_x(std::span<const uint8_t> text, size_t at);

struct TextPosition {
    size_t at;  // the byte after the line's end
    int16_t y;
    bool ended;
};

// One line from byte `at`, stopping after its 0x0D, 0xFD or 0x00. The end of
// the span counts as 0x00.
TextPosition draw_text_line(GlyphDrawer& out, std::span<const uint8_t> text, size_t at, int16_t y);
// Lines until one ends the text.
TextPosition draw_text(GlyphDrawer& out, std::span<const uint8_t> text, size_t at, int16_t y);

}  // namespace zog
