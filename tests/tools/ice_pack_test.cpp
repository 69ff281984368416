#include "ice_pack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/ice_depacker.hpp"
#include "sample_content.hpp"

namespace zog {
namespace {

std::vector<uint8_t> random_bytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// Every ordered pair of bytes at most once and never a byte twice in a row, so no copy
// can stand anywhere in it: a-b a-c ... for every a below b.
std::vector<uint8_t> pair_free_bytes(size_t count) {
    std::vector<uint8_t> bytes;
    for (int a = 0; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) bytes.insert(bytes.end(), {uint8_t(a), uint8_t(b)});
    }
    bytes.resize(count);
    return bytes;
}

uint32_t field(const std::vector<uint8_t>& block, size_t at) {
    return uint32_t(block[at]) << 24 | uint32_t(block[at + 1]) << 16 |
           uint32_t(block[at + 2]) << 8 | block[at + 3];
}

// Packs `data` into at most `at_most` bytes and checks that the block unpacks to it.
void expect_round_trip(const std::vector<uint8_t>& data, size_t at_most) {
    const std::vector<uint8_t> block = ice_pack(data);
    EXPECT_LE(block.size(), at_most);
    ASSERT_GE(block.size(), 13u);
    EXPECT_TRUE(std::equal(kIceMagic.begin(), kIceMagic.end(), block.begin()));
    EXPECT_EQ(field(block, 4), block.size());
    EXPECT_EQ(field(block, 8), data.size());
    auto buffer = std::make_unique<PictureBuffer>();
    ASSERT_TRUE(ice_unpack(block, *buffer));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer->begin()));
}

TEST(IcePack, RoundTripsAndCompresses) {
    struct Case {
        std::string name;
        std::vector<uint8_t> data;
        size_t at_most;  // generous bounds: the packer's figures are well below them
    };
    std::vector<uint8_t> far_repeat = random_bytes(12000, 3);  // copies from 5415 above
    std::copy_n(far_repeat.begin(), 1033, far_repeat.begin() + 5415);
    std::vector<uint8_t> periods(20000);
    for (size_t i = 0; i < periods.size(); ++i) periods[i] = uint8_t(i % 3 + i % 7 * 3 + i / 997);
    const std::vector<Case> cases{
        {"empty", {}, 13},
        {"one byte", {0x7F}, 14},
        {"two equal bytes", {9, 9}, 15},
        {"all the same, a whole buffer", std::vector<uint8_t>(kPictureBufferSize, 0xC3), 256},
        {"random, short", random_bytes(1000, 1), 1000 + 32},
        // Incompressible data costs little more than its bytes and still fits 16 bits.
        {"random, a whole buffer", random_bytes(kPictureBufferSize, 2), kPictureBufferSize + 64},
        {"a copy from as far as offsets reach", far_repeat, 12000 - 1000},
        {"mixed periods", periods, 20000 / 4},
        {"no copy possible, longest literal run", pair_free_bytes(kIceMaxLiteralRun),
         kIceMaxLiteralRun + 32},
        {"picture", sample_picture(1), kPictureBufferSize / 5},
        {"tile map", sample_tile_map(1), 32000 / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_round_trip(c.data, c.at_most);
    }
}

TEST(IcePack, RefusesWhatTheFormatCannotHold) {
    struct Case {
        std::string name;
        std::vector<uint8_t> data;
    };
    const std::vector<Case> cases{
        {"more than the picture buffer", std::vector<uint8_t>(kPictureBufferSize + 1, 0)},
        {"a literal run longer than the longest", pair_free_bytes(kIceMaxLiteralRun + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ice_pack(c.data), std::runtime_error);
    }
}

}  // namespace
}  // namespace zog
