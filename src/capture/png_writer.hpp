#pragma once
// A plain 8-bit RGB or RGBA PNG writer.
#include <cstdint>
#include <string>

namespace zog {

// True only when the whole file was written and closed.
bool write_png(const std::string& path, const uint8_t* rgb, int width, int height);
// The same with an alpha byte after each pixel's RGB.
bool write_png_rgba(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace zog
