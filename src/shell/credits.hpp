#pragma once
// The credits: pages of roles and names over the title logo.
#include <cstdint>
#include <span>

#include "shell/outcome.hpp"

namespace zog {

struct Program;

PictureOutcome show_credits(Program& p);
// The row of a page's first line: the page's lines centred in rows 56..199.
int16_t credits_page_y(std::span<const uint8_t> page);

}  // namespace zog
