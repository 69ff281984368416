#pragma once
// Reading a script or a demo: a regular file of bounded size whose lines are
// of bounded length, so that no input (a device, a huge file) can exhaust memory.
#include <cstddef>
#include <string>

namespace zog {

inline constexpr size_t kMaxInputFileBytes = 16u << 20;
inline constexpr size_t kMaxInputLineBytes = 4096;

// The whole file in `text`; on a fault false with `error` a one-line message
// naming the file (and the line).
bool read_input_file(const std::string& path, std::string& text, std::string& error);

}  // namespace zog
