/*
 * Lays out byte-coded text and hands each visible character to a GlyphDrawer. draw_text repeats
 * draw_text_line, feeding the returned offset and y back in until a line reports the end. Nothing
 * is kept between calls, so a caller can go on with a following text from the returned offset.
 */
#include "display/text.hpp"

namespace zog {

namespace {

constexpr int16_t kScreenWidth = 320;
constexpr uint8_t kFirstCharacter = 0x20, kLastCharacter = 0x5E;

bool ends_line(uint8_t b) {
    return b == kTextEnd || b == kTextNewLine || b == kTextHalfLine;
}

}  // namespace

int16_t glyph_sprite(uint8_t character) {
    // The umlauts use the slots of 0x5B..0x5D: 0x8E gives sprite 599 + 0x5B - 0x20 = 658.
    switch (character) {
        case 0x8E:
            character = 0x5B;  // A umlaut
            break;
        case 0x99:
            character = 0x5C;  // O umlaut
            break;
        case 0x9A:
            character = 0x5D;  // U umlaut
            break;
        default:
            break;
    }
    if (character < kFirstCharacter || character > kLastCharacter) return kNoGlyph;
    return int16_t(kFirstGlyph + character - kFirstCharacter);
}

int16_t line_start_x(std::span<const uint8_t> text, size_t at) {
    if (at >= text.size() || text[at] != kTextCentre) return 0;
    // Bytes without a glyph count too, as they take up a cell when drawn. Ten characters start at
    // (320 - 160) / 2 = 80.
    uint16_t n = 0;
    for (size_t i = at + 1; i < text.size() && !ends_line(text[i]); ++i) ++n;
    // On 16-bit unsigned values, as the original: exact for up to 20 characters.
    return int16_t(uint16_t(uint16_t(kScreenWidth - kGlyphSize * n) / 2u));
}

TextPosition draw_text_line(GlyphDrawer& out, std::span<const uint8_t> text, size_t at, int16_t y) {
    int16_t x = line_start_x(text, at);
    if (at < text.size() && text[at] == kTextCentre) ++at;
    for (; at < text.size(); ++at) {
        const uint8_t b = text[at];
        if (b == kTextNewLine) return {at + 1, int16_t(y + 16), false};
        if (b == kTextHalfLine) return {at + 1, int16_t(y + 8), false};
        if (b == kTextEnd) return {at + 1, y, true};
        if (const int16_t sprite = glyph_sprite(b); sprite != kNoGlyph)
            out.draw_glyph(sprite, x, y);
        x = int16_t(x + kGlyphSize);
    }
    // Reporting the end here is what stops draw_text on a text without 0x00.
    return {at, y, true};
}

TextPosition draw_text(GlyphDrawer& out, std::span<const uint8_t> text, size_t at, int16_t y) {
    TextPosition pos{at, y, false};
    while (!pos.ended) pos = draw_text_line(out, text, pos.at, pos.y);
    return pos;
}

}  // namespace zog
