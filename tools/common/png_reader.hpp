#pragma once
// Reads a PNG back as 8-bit RGB with libpng (every chunk, CRCs checked): an
// independent decoder, so that a fault of zog's own writer shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zog {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top first, three bytes a pixel
};

// Nothing when the file cannot be read or is not a whole PNG.
std::optional<RgbImage> read_png(const std::string& path);

}  // namespace zog
