/*
 * Loads the file into memory and decodes it in libpng's two steps: the header gives the size, then
 * the pixels fill a buffer made to fit.
 */
#include "common/png_reader.hpp"

#include <png.h>

#include <fstream>
#include <iterator>

namespace zog {

std::optional<RgbImage> read_png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
    // Must precede PNG_IMAGE_SIZE, which depends on the format: 320 x 200 in RGB gives 192000
    // bytes.
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // Row stride 0 means rows packed without padding, top first.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    return out;
}

}  // namespace zog
