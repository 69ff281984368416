/*
 * Loads a whole PNG file and walks its chunks for the picture's size and compressed data. The data
 * is inflated in one go, and each row is copied out without its filter byte. Another pixel format,
 * a size out of range or data that does not inflate to the exact length gives nothing.
 */
#include "host/headless/png_reader.hpp"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace zog {

std::optional<RgbImage> read_png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 |
               uint32_t(uint8_t(f[at + 2])) << 8 | uint32_t(uint8_t(f[at + 3]));
    };
    RgbImage image;
    std::string z;
    bool rgb8 = false;
    for (size_t at = 8; at + 12 <= f.size();) {
        const uint32_t length = u32(at);
        // The loop condition keeps this subtraction from wrapping; the 12 bytes are the chunk's
        // length, type and CRC.
        if (length > f.size() - at - 12) return std::nullopt;
        const std::string type = f.substr(at + 4, 4);
        if (type == "IHDR" && length >= 13) {
            image.width = int(u32(at + 8));
            image.height = int(u32(at + 12));
            // Bit depth 8, colour type 2 (RGB), no interlacing.
            rgb8 = f[at + 16] == 8 && f[at + 17] == 2 && f[at + 20] == 0;
        } else if (type == "IDAT") {
            // The IDAT chunks together hold one zlib stream, so they are joined before inflating.
            z += f.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (!rgb8 || image.width <= 0 || image.height <= 0 || image.width > 16384 ||
        image.height > 16384)
        return std::nullopt;
    // A filter byte leads each row: a width of 320 gives 961 bytes.
    const size_t row = size_t(image.width) * 3 + 1;
    std::vector<uint8_t> raw(size_t(image.height) * row);
    uLongf length = uLongf(raw.size());
    if (uncompress(raw.data(), &length, reinterpret_cast<const Bytef*>(z.data()),
                   uLong(z.size())) != Z_OK ||
        length != raw.size())
        return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        if (raw[size_t(y) * row] != 0) return std::nullopt;  // a filter the writer never uses
        image.rgb.insert(image.rgb.end(), raw.begin() + long(size_t(y) * row + 1),
                         raw.begin() + long(size_t(y + 1) * row));
    }
    return image;
}

}  // namespace zog
