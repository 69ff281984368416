/*
 * Encodes pixels held in memory as a PNG file. Both public functions call write_pixels, which puts
 * a filter byte before each row, deflates the rows with zlib and assembles signature and chunks in
 * one vector before opening the file, so a failed compression leaves the disk untouched.
 */
#include "capture/png_writer.hpp"

#include <zlib.h>

#include <array>
#include <fstream>
#include <vector>

#include "formats/byte_order.hpp"

namespace zog {

namespace {

// The length counts the data alone, while the CRC covers type and data, hence the joined body.
// type must hold at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_be32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put_be32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// colour_type 2: 8-bit RGB; 6: 8-bit RGBA.
bool write_pixels(const std::string& path, const uint8_t* pixels, int width, int height,
                  uint8_t colour_type) {
    // Two RGB pixels make a 6-byte row, 7 with its filter byte.
    const size_t row = size_t(width) * (colour_type == 6 ? 4 : 3);
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (row + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), pixels + size_t(y) * row, pixels + size_t(y + 1) * row);
    }
    // Room for the worst case; compress2 then lowers packed to the real size.
    uLongf packed = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(packed);
    if (compress2(z.data(), &packed, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
    z.resize(packed);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    put_be32(header, uint32_t(width));
    put_be32(header, uint32_t(height));
    header.insert(header.end(), {8, colour_type, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A full disk shows only when the buffer goes out.
    f.close();
    // The failbit of a failed open is still set here too.
    return !f.fail();
}

}  // namespace

bool write_png(const std::string& path, const uint8_t* rgb, int width, int height) {
    return write_pixels(path, rgb, width, height, 2);
}

bool write_png_rgba(const std::string& path, const uint8_t* rgba, int width, int height) {
    return write_pixels(path, rgba, width, height, 6);
}

}  // namespace zog
