#pragma once
// The four full-screen pictures at start-up.
#include <array>
#include <cstdint>
#include <span>

#include "shell/outcome.hpp"

namespace zog {

struct Program;

inline constexpr std::array<uint16_t, 4> kOpeningPictureFrames = {280, 280, 140, 420};

PictureOutcome show_picture(Program& p, std::span<const uint8_t> picture, uint16_t frames);
// All four, or up to Esc; Q ends the program.
void show_opening_pictures(Program& p);

}  // namespace zog
