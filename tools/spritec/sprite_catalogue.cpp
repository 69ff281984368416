/*
 * Holds the table of what each range of sprite numbers must look like and answers questions about
 * it. A number leads to its group, and the group's colour rule then leads to a yes or no for a
 * single colour and to the text of the allowed ranges for messages.
 */
#include "spritec/sprite_catalogue.hpp"

#include <array>

namespace zog::spritec {

namespace {

using enum ColourRule;

// In number order, covering 0..663.
constexpr std::array<CatalogueGroup, 21> kCatalogue{{
    {0, 173, 16, 12, "map tiles", tile},
    {174, 174, 255, 7, "the one-player status frame's left piece"},
    {175, 175, 65, 7, "the one-player status frame's right piece"},
    {176, 176, 255, 7, "the two-player status frame's left piece"},
    {177, 177, 65, 7, "the two-player status frame's right piece"},
    {178, 190, 16, 7, "player 1's cargo icons and destinations", sprite, true},
    {191, 203, 16, 7, "player 2's cargo icons and destinations", sprite, true},
    {204, 213, 6, 5, "status-bar digits", sprite, true},
    {214, 214, 127, 56, "the title logo's middle piece"},
    {215, 216, 77, 50, "the title logo's side pieces"},
    {217, 229, 31, 20, "craft pictures"},
    {230, 232, 32, 24, "trees"},
    {233, 267, 0, 0, "creature and scene pictures"},
    {268, 274, 16, 15, "speech bubbles"},
    {275, 284, 32, 22, "dinosaur pictures"},
    {285, 297, 16, 16, "items"},
    {298, 543, 0, 0, "passenger and scene pictures"},
    {544, 546, 16, 11, "stone pictures"},
    {547, 598, 32, 22, "triceratops pictures"},
    {599, 661, 16, 16, "font glyphs"},
    {662, 663, 0, 0, "the empty entries", none},
}};

}  // namespace

// Returns the first group whose last number is not below n, which works only while the table is in
// order and without gaps. 205 passes 203 and stops at 204..213. Numbers past the end get the final
// group.
const CatalogueGroup& catalogue_group(int n) {
    for (const CatalogueGroup& g : kCatalogue)
        if (n <= g.last) return g;
    return kCatalogue.back();
}

// Colour 0 is refused under every rule, so a caller must deal with transparent pixels first.
bool colour_allowed(ColourRule rule, int colour) {
    switch (rule) {
        case sprite:
            return colour >= 1 && colour <= 63;
        case tile:
            return (colour >= 1 && colour <= 63) || (colour >= 128 && colour <= kLastSolidColour);
        case none:
            return false;
    }
    return false;
}

// These texts must change together with the ranges in colour_allowed().
std::string_view colour_ranges(ColourRule rule) {
    switch (rule) {
        case sprite:
            return "1..63";
        case tile:
            return "1..63 and 128..152";
        case none:
            return "none";
    }
    return "none";
}

}  // namespace zog::spritec
