#pragma once
// The sizes of the application icon, in pixels square.
#include <array>

namespace zog::icons {

inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

}  // namespace zog::icons
