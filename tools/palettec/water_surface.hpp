#pragma once
// The water surface's three rows, one for each wave phase: 320 colours each
// from the surface colours 0x54..0x58, written as the digits 0..4.
#include <array>
#include <cstdint>
#include <string>

#include "common/diagnostics.hpp"

namespace zog::palettec {

using SurfaceRows = std::array<uint8_t, 3 * 320>;

// "phase N" lines (N = 0, 1, 2) each followed by text whose digits 0..4 give the
// row's colours in order (spaces and line breaks ignored), 320 in all. False on
// the first fault, which goes to `diagnostics` against NAME and its line.
bool compile_water_surface(const std::string& text, const std::string& name, SurfaceRows& out,
                           tools::Diagnostics& diagnostics);

}  // namespace zog::palettec
