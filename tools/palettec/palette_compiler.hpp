#pragma once
// The game palette's source: 64 base colours in 6-bit RGB and their
// water-tinted twins (64..127), computed by a rule that a colour may override.
#include <array>
#include <cstdint>
#include <string>

#include "common/diagnostics.hpp"

namespace zog::palettec {

using PaletteBlock = std::array<uint8_t, 768>;

// Compiles palette source text. Colours 128..255 repeat 0..127, as the game
// loads them. False on the first fault, which goes to `diagnostics` against
// NAME and its line.
bool compile_palette(const std::string& text, const std::string& name, PaletteBlock& out,
                     tools::Diagnostics& diagnostics);

}  // namespace zog::palettec
