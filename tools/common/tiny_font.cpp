/*
 * Looks a character up in a table of short strings and turns the digits after it into row masks,
 * so that 'a' is looked up as 'A' and gives 2, 5, 7, 5, 5.
 */
#include "common/tiny_font.hpp"

#include <string_view>

namespace zog::tools {

namespace {

// Each glyph: its character, then one octal digit per row.
constexpr std::string_view kGlyphs[] = {
    "075557", "126227", "271747", "371317", "455711", "574717", "674757", "771222", "875757",
    "975717", "A25755", "B65656", "C34443", "D65556", "E74647", "F74644", "G34553", "H55755",
    "I72227", "J11152", "K55655", "L44447", "M57755", "N65555", "O25552", "P65644", "Q25563",
    "R65655", "S34216", "T72222", "U55557", "V55552", "W55775", "X55255", "Y55222", "Z71247",
    " 00000", ".00002", ",00024", "-00700", ":02020", "!22202", "?61202", "'22000", "(12221",
    ")42224", "/11244", "+02720", "=07070", "_00007"};

}  // namespace

std::array<uint8_t, kGlyphHeight> tiny_glyph(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // Stays in place when no table entry matches.
    std::string_view found = "?61202";
    for (const std::string_view g : kGlyphs)
        if (g[0] == c) found = g;
    std::array<uint8_t, kGlyphHeight> rows{};
    // Index 0 holds the character itself, so row r is at r + 1. Subtracting '0' leaves the pixel
    // bits: '5' becomes binary 101, the two outer pixels.
    for (int r = 0; r < kGlyphHeight; ++r) rows[size_t(r)] = uint8_t(found[size_t(r) + 1] - '0');
    return rows;
}

}  // namespace zog::tools
