/*
 * Appends little- and big-endian values to one byte vector, reads them back at their offsets, then
 * overwrites them in place, so writers, readers and setters must agree on byte order.
 */
#include "formats/byte_order.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zog {
namespace {

TEST(ByteOrder, WritesLandInTheOrderTheReadersTakeThem) {
    std::vector<uint8_t> b;
    put_le16(b, 0x1234);
    put_le32(b, 0x89ABCDEF);
    put_be32(b, 0x01020304);
    EXPECT_EQ(b, (std::vector<uint8_t>{0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 1, 2, 3, 4}));
    EXPECT_EQ(le16(b, 0), 0x1234);
    EXPECT_EQ(le32(b, 2), 0x89ABCDEFu);
    EXPECT_EQ(be32(b, 6), 0x01020304u);
    // Takes the low half of the big-endian value at 6.
    EXPECT_EQ(be16(b, 8), 0x0304);

    set_le16(b, 0, 0xBEEF);
    set_le32(b, 2, 0x00C0FFEE);
    set_be32(b, 6, 0xDEADBEEF);
    EXPECT_EQ(b,
              (std::vector<uint8_t>{0xEF, 0xBE, 0xEE, 0xFF, 0xC0, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}));
}

}  // namespace
}  // namespace zog
