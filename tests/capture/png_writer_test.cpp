/*
 * Writes tiny pictures with the PNG writer, reads them back through zlib and compares the header
 * fields and the raw rows byte for byte. The reader works at fixed offsets, so it suits files
 * where one data chunk follows the header chunk directly. A last test checks that a path which
 * cannot be opened gives false.
 */
#include "capture/png_writer.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "scratch_dir.hpp"

namespace zog {
namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The header's width, height, depth and colour type, and the pixel rows
// inflated from the one data chunk.
struct Png {
    uint32_t width, height;
    uint8_t depth, colour_type;
    std::vector<uint8_t> rows;
};

Png read_back(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    Png p{be32(b, 16), be32(b, 20), b[24], b[25], {}};
    const size_t data = 8 + 25;  // signature, then IHDR's length, type, 13 bytes, CRC
    const uint32_t length = be32(b, data);
    // Room for four bytes a pixel and a filter byte a row, the larger RGBA case. uncompress sets
    // size to the true count, and the second resize trims to it: the 1 by 2 RGB picture reserves
    // 10 bytes and keeps 8.
    uLongf size = uLongf(p.height) * (p.width * 4 + 1);
    p.rows.resize(size);
    if (uncompress(p.rows.data(), &size, b.data() + data + 8, length) != Z_OK) p.rows.clear();
    p.rows.resize(size);
    return p;
}

TEST(PngWriter, WritesRgbAndRgbaRowByRow) {
    ScratchDir dir("png");
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> rgba = {1, 2, 3, 0, 4, 5, 6, 255};
    ASSERT_TRUE(write_png((dir / "rgb.png").string(), rgb.data(), 1, 2));
    ASSERT_TRUE(write_png_rgba((dir / "rgba.png").string(), rgba.data(), 2, 1));
    const Png a = read_back(dir / "rgb.png");
    EXPECT_EQ(a.width, 1u);
    EXPECT_EQ(a.height, 2u);
    EXPECT_EQ(a.depth, 8);
    EXPECT_EQ(a.colour_type, 2);
    // Each row starts with PNG's filter byte, 0 for an unfiltered row.
    EXPECT_EQ(a.rows, (std::vector<uint8_t>{0, 1, 2, 3, 0, 4, 5, 6}));
    const Png b = read_back(dir / "rgba.png");
    EXPECT_EQ(b.width, 2u);
    EXPECT_EQ(b.height, 1u);
    EXPECT_EQ(b.colour_type, 6);
    EXPECT_EQ(b.rows, (std::vector<uint8_t>{0, 1, 2, 3, 0, 4, 5, 6, 255}));
}

TEST(PngWriter, AFileThatCannotBeWrittenIsReported) {
    ScratchDir dir("png");
    const std::vector<uint8_t> rgba(4, 0);
    // The folder "no" was never made.
    EXPECT_FALSE(write_png_rgba((dir / "no" / "such.png").string(), rgba.data(), 1, 1));
}

}  // namespace
}  // namespace zog
