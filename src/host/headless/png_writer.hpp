#pragma once
// A plain 24-bit RGB PNG writer.
#include <cstdint>
#include <string>

namespace zog {

// True only when the whole file was written and closed.
bool write_png(const std::string& path, const uint8_t* rgb, int width, int height);

}  // namespace zog
