#pragma once
// Reads back the pictures that the PNG writer writes: 8-bit RGB, not
// interlaced, every row unfiltered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zog {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top first, three bytes a pixel
};

// Nothing when the file cannot be read or is not such a picture.
std::optional<RgbImage> read_png(const std::string& path);

}  // namespace zog
