/*
 * Checks ice_unpack, which reads a packed block from its last byte back to the header and fills a
 * PictureBuffer from the unpacked length down to index 0. StreamBuilder assembles blocks from bit
 * codes and literal bytes, so a test can state the exact code it exercises. A stream alternates an
 * optional literal run with a copy of bytes already decoded, until the unpacked length is reached.
 * Accepted blocks are unpacked over a patterned buffer to show which bytes were written; refused
 * ones must leave that pattern whole.
 */
#include "formats/ice_depacker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/byte_order.hpp"

namespace zog {
namespace {

// The low `count` bits of `value`, written most significant first; higher bits are dropped. The
// prefix 10 is therefore {2, 2} and 110 is {6, 3}.
struct Bits {
    uint32_t value;
    int count;
};

// Writes a stream in the order the depacker reads it, bits most significant first and
// literal bytes in decoding order, and lays it out backwards behind a header: the first
// byte read holds up to seven bits and the end mark, every later bit byte eight.
class StreamBuilder {
  public:
    // The position within the current bit byte carries over between calls, so a code may be passed
    // whole or one field at a time with the same result.
    StreamBuilder& bits(std::initializer_list<Bits> fields) {
        for (const Bits& field : fields) {
            for (int i = field.count - 1; i >= 0; --i) bit((field.value >> i) & 1);
        }
        return *this;
    }
    // The current bit byte stays open across literals: bits written later still fill it before a
    // new one starts. In three_a_block two bits come before 'A', yet the next five go into the
    // byte in front of it and the last four into a byte after it.
    StreamBuilder& literals(const std::vector<uint8_t>& bytes) {
        read_order_.insert(read_order_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // `unpacked` goes into the header unchecked against what the stream makes, which the refusal
    // cases use. The builder itself is not changed, because the end mark is set in a copy.
    std::vector<uint8_t> block(uint32_t unpacked) const {
        std::vector<uint8_t> stream = read_order_;
        // The mark sits right below the last bit used in the first byte: after the two bits 10 it
        // is 0x20, giving 0xA0; after seven bits it is 0x01.
        stream[0] = static_cast<uint8_t>(stream[0] | 0x80 >> first_byte_bits_);
        std::vector<uint8_t> out{'I', 'C', 'E', '!'};
        // The packed length counts the 12 header bytes too: a stream of 3 bytes gives 15.
        put_be32(out, static_cast<uint32_t>(12 + stream.size()));
        put_be32(out, unpacked);
        // Reversed, so that the first byte to be read is the last of the block.
        out.insert(out.end(), stream.rbegin(), stream.rend());
        return out;
    }

  private:
    void bit(uint32_t value) {
        // Index 0 is the first byte read, which keeps one bit free for the end mark. A new bit
        // byte opens only when a bit needs it, so literals added after a full byte still come
        // before the next bit byte.
        if (used_ == (bit_byte_ == 0 ? 7 : 8)) {
            bit_byte_ = read_order_.size();
            read_order_.push_back(0);
            used_ = 0;
        }
        ++used_;
        read_order_[bit_byte_] =
            static_cast<uint8_t>(read_order_[bit_byte_] | value << (8 - used_));
        // Stops changing once a second bit byte opens, so block() can still place the mark when
        // the stream is complete.
        if (bit_byte_ == 0) first_byte_bits_ = used_;
    }

    // Starts with the first bit byte already there, because a stream opens with bits even when
    // literals follow at once.
    std::vector<uint8_t> read_order_{0};
    // An index into read_order_, not a pointer, since the vector may move as it grows.
    size_t bit_byte_ = 0;
    int used_ = 0;
    int first_byte_bits_ = 0;
};

constexpr Bits kLiteralFlag{1, 1};
// The same bit as kOneLiteral; the position decides. In place of the literal flag it means no run,
// after the flag it means a run of one. The streams here that end in a copy close with this bit,
// those that end in literals do not.
constexpr Bits kNoLiterals{0, 1};
constexpr Bits kOneLiteral{0, 1};

// A literal run announced at the fifth level, 270..33037 bytes.
StreamBuilder& long_run(StreamBuilder& builder, int length) {
    // Each all-ones field passes on to the next level, and the last 15 bits hold length - 270:
    // 6000 is written as 5730.
    return builder.bits({kLiteralFlag,
                         {1, 1},
                         {3, 2},
                         {3, 2},
                         {7, 3},
                         {255, 8},
                         {static_cast<uint32_t>(length - 270), 15}});
}

std::vector<uint8_t> distinct_bytes(int count) {
    std::vector<uint8_t> bytes(count);
    // i * 37 alone repeats every 256 bytes. The slowly growing i / 251 breaks that, so a copy
    // taken 256 bytes off does not match by chance.
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + i / 251);
    return bytes;
}

// A buffer full of a pattern that no test stream writes.
std::unique_ptr<PictureBuffer> patterned_buffer(uint8_t seed) {
    auto buffer = std::make_unique<PictureBuffer>();
    for (size_t i = 0; i < buffer->size(); ++i) (*buffer)[i] = static_cast<uint8_t>(seed + i * 7);
    return buffer;
}

// The bytes in decoding order land from the top of the unpacked length down, and
// nothing above it changes.
void expect_decoded(const PictureBuffer& buffer, const PictureBuffer& before,
                    const std::vector<uint8_t>& decoding_order) {
    const size_t n = decoding_order.size();
    // The last byte decoded lies at index 0, hence the reversal.
    std::vector<uint8_t> expected(decoding_order.rbegin(), decoding_order.rend());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
    // `before` must be a copy taken ahead of the unpacking, or this compares the buffer with
    // itself.
    EXPECT_TRUE(std::equal(buffer.begin() + n, buffer.end(), before.begin() + n));
}

// 'A', then a copy of length 2 whose 6-bit offset value 0 makes o = -1.
std::vector<uint8_t> three_a_block() {
    return StreamBuilder()
        .bits({kLiteralFlag, kOneLiteral})
        .literals({'A'})
        .bits({{0, 1}, {0, 1}, {0, 6}, kNoLiterals})
        .block(3);
}

TEST(IceUnpack, MinusOneOffsetRepeatsTheLastByteWritten) {
    struct Case {
        std::string name;
        std::vector<uint8_t> block;
        std::string expected;
    };
    // With one byte decoded, distance 1 is the only source there is. Under prefix 10 the other
    // values mean a distance of value + length - 1, but value 0 means distance 1 whatever the
    // length.
    const std::vector<Case> cases{
        // Assembled by hand: first byte read 1000000 + end mark, then 'A', then 0000.
        {"by hand", {'I', 'C', 'E', '!', 0, 0, 0, 15, 0, 0, 0, 3, 0x00, 'A', 0x81}, "AAA"},
        {"length 2, 6-bit value 0", three_a_block(), "AAA"},
        {"length 3, prefix 10 value 0",
         StreamBuilder()
             .bits({kLiteralFlag, kOneLiteral})
             .literals({'B'})
             .bits({{2, 2}, {2, 2}, {0, 5}, kNoLiterals})
             .block(4),
         "BBBB"},
        {"length 10, prefix 10 value 0",
         StreamBuilder()
             .bits({kLiteralFlag, kOneLiteral})
             .literals({'C'})
             .bits({{15, 4}, {0, 10}, {2, 2}, {0, 5}, kNoLiterals})
             .block(11),
         "CCCCCCCCCCC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = patterned_buffer(1);
        ASSERT_TRUE(ice_unpack(c.block, *buffer));
        EXPECT_EQ(std::string(buffer->begin(), buffer->begin() + c.expected.size()), c.expected);
    }
}

TEST(IceUnpack, LiteralRunLevels) {
    struct Case {
        std::string name;
        std::vector<Bits> length_code;
        int length;
    };
    // Each level is tried at its lowest and highest value. Below level 5 the highest is one short
    // of all ones, which leads to the next level: level 3 ends at 6, so 8 + 6 = 14, and level 4
    // starts at 15. Level 5 has no successor, so 32767 is a plain value there.
    const std::vector<Case> cases{
        {"one byte", {{0, 1}}, 1},
        {"level 1 value 0", {{1, 1}, {0, 2}}, 2},
        {"level 1 value 2", {{1, 1}, {2, 2}}, 4},
        {"level 2 value 0", {{1, 1}, {3, 2}, {0, 2}}, 5},
        {"level 2 value 2", {{1, 1}, {3, 2}, {2, 2}}, 7},
        {"level 3 value 0", {{1, 1}, {3, 2}, {3, 2}, {0, 3}}, 8},
        {"level 3 value 6", {{1, 1}, {3, 2}, {3, 2}, {6, 3}}, 14},
        {"level 4 value 0", {{1, 1}, {3, 2}, {3, 2}, {7, 3}, {0, 8}}, 15},
        {"level 4 value 254", {{1, 1}, {3, 2}, {3, 2}, {7, 3}, {254, 8}}, 269},
        {"level 5 value 0", {{1, 1}, {3, 2}, {3, 2}, {7, 3}, {255, 8}, {0, 15}}, 270},
        {"level 5 value 32767", {{1, 1}, {3, 2}, {3, 2}, {7, 3}, {255, 8}, {32767, 15}}, 33037},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamBuilder builder;
        builder.bits({kLiteralFlag});
        for (const Bits& field : c.length_code) builder.bits({field});
        const std::vector<uint8_t> bytes = distinct_bytes(c.length);
        const std::vector<uint8_t> block = builder.literals(bytes).block(c.length);
        auto buffer = patterned_buffer(2);
        const auto before = std::make_unique<PictureBuffer>(*buffer);
        ASSERT_TRUE(ice_unpack(block, *buffer));
        expect_decoded(*buffer, *before, bytes);
    }
}

TEST(IceUnpack, CopyLengthAndOffsetClasses) {
    struct Case {
        std::string name;
        std::vector<Bits> code;  // length, then offset
        int length;
        int distance;  // source - out, worked out by hand
    };
    // The distance is o + length. For length 2, o is value - 1 with 6 bits and value + 63 with 9.
    // For longer copies it is value - 1 after prefix 10, value + 31 after 0 and value + 287 after
    // 11: 4095 + 287 + 1033 = 5415.
    const std::vector<Case> cases{
        {"2, 6-bit 0: o = -1", {{0, 1}, {0, 1}, {0, 6}}, 2, 1},
        {"2, 6-bit 63", {{0, 1}, {0, 1}, {63, 6}}, 2, 64},
        {"2, 9-bit 0", {{0, 1}, {1, 1}, {0, 9}}, 2, 65},
        {"2, 9-bit 511", {{0, 1}, {1, 1}, {511, 9}}, 2, 576},
        {"3, prefix 10 value 1", {{2, 2}, {2, 2}, {1, 5}}, 3, 3},
        {"3, prefix 10 value 31", {{2, 2}, {2, 2}, {31, 5}}, 3, 33},
        {"3, prefix 0 value 0", {{2, 2}, {0, 1}, {0, 8}}, 3, 34},
        {"3, prefix 0 value 255", {{2, 2}, {0, 1}, {255, 8}}, 3, 289},
        {"3, prefix 11 value 0", {{2, 2}, {3, 2}, {0, 12}}, 3, 290},
        {"3, prefix 11 value 4095", {{2, 2}, {3, 2}, {4095, 12}}, 3, 4385},
        {"4 (110 0), prefix 10 value 5", {{6, 3}, {0, 1}, {2, 2}, {5, 5}}, 4, 8},
        {"5 (110 1), prefix 10 value 0: o = -4", {{6, 3}, {1, 1}, {2, 2}, {0, 5}}, 5, 1},
        {"6 (1110 00), prefix 0 value 1", {{14, 4}, {0, 2}, {0, 1}, {1, 8}}, 6, 38},
        {"9 (1110 11), prefix 11 value 1", {{14, 4}, {3, 2}, {3, 2}, {1, 12}}, 9, 297},
        {"10 (1111 0), prefix 10 value 1", {{15, 4}, {0, 10}, {2, 2}, {1, 5}}, 10, 10},
        {"1033 (1111 1023), prefix 11 value 4095",
         {{15, 4}, {1023, 10}, {3, 2}, {4095, 12}},
         1033,
         5415},
    };
    // Must exceed the largest distance in the table, 5415, so that each copy finds its source
    // already decoded.
    constexpr int kDecodedFirst = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> expected = distinct_bytes(kDecodedFirst);
        StreamBuilder builder;
        long_run(builder, kDecodedFirst).literals(expected);
        for (const Bits& field : c.code) builder.bits({field});
        const std::vector<uint8_t> block =
            builder.bits({kNoLiterals}).block(kDecodedFirst + c.length);
        // Byte by byte, so a copy longer than its distance reads bytes it has just made: length 5
        // at distance 1 gives the last byte five times.
        for (int i = 0; i < c.length; ++i)
            expected.push_back(expected[expected.size() - c.distance]);

        auto buffer = patterned_buffer(3);
        const auto before = std::make_unique<PictureBuffer>(*buffer);
        ASSERT_TRUE(ice_unpack(block, *buffer));
        expect_decoded(*buffer, *before, expected);
    }
}

// Literal runs and copies alternate, so literal bytes sit between bit bytes.
std::vector<uint8_t> mixed_block(std::vector<uint8_t>& decoding_order) {
    StreamBuilder builder;
    builder.bits({kLiteralFlag, {1, 1}, {3, 2}, {0, 2}}).literals({1, 2, 3, 4, 5});
    builder.bits({{2, 2}, {2, 2}, {3, 5}});  // 3 bytes from 5 above
    builder.bits({kLiteralFlag, {1, 1}, {1, 2}}).literals({9, 8, 7});
    builder.bits({{0, 1}, {0, 1}, {0, 6}});                // the last byte twice
    builder.bits({kNoLiterals, {0, 1}, {0, 1}, {12, 6}});  // 2 bytes from 13 above
    builder.bits({kLiteralFlag, kOneLiteral}).literals({42});
    decoding_order = {1, 2, 3, 4, 5, 1, 2, 3, 9, 8, 7, 7, 7, 1, 2, 42};
    return builder.block(16);
}

TEST(IceUnpack, AlternatingRunsAndCopies) {
    std::vector<uint8_t> expected;
    const std::vector<uint8_t> block = mixed_block(expected);
    auto buffer = patterned_buffer(4);
    const auto before = std::make_unique<PictureBuffer>(*buffer);
    ASSERT_TRUE(ice_unpack(block, *buffer));
    expect_decoded(*buffer, *before, expected);
}

TEST(IceUnpack, SameBlockGivesSameBufferWhateverWasThere) {
    std::vector<uint8_t> expected;
    const std::vector<uint8_t> block = mixed_block(expected);
    auto first = patterned_buffer(5);
    auto second = patterned_buffer(99);
    ASSERT_TRUE(ice_unpack(block, *first));
    const auto once = std::make_unique<PictureBuffer>(*first);
    // Unpacks over its own output, which would show a copy that reads old buffer contents.
    ASSERT_TRUE(ice_unpack(block, *first));
    ASSERT_TRUE(ice_unpack(block, *second));
    EXPECT_EQ(*first, *once);
    // Only the 16 decoded bytes can match; above them each buffer keeps the pattern of its own
    // seed.
    EXPECT_TRUE(std::equal(first->begin(), first->begin() + 16, second->begin()));
}

// One literal, then copies of the last byte up to the whole buffer.
std::vector<uint8_t> full_buffer_block(uint32_t unpacked) {
    StreamBuilder builder;
    builder.bits({kLiteralFlag, kOneLiteral}).literals({0x5A});
    // The code holds length - 10, so no copy may be shorter than 10: the remainder of
    // kPictureBufferSize - 1 by 1033 has to be 0 or at least 10, or the subtraction wraps.
    for (uint32_t left = kPictureBufferSize - 1; left > 0;) {
        const uint32_t length = std::min<uint32_t>(left, 1033);
        builder.bits({{15, 4}, {length - 10, 10}, {2, 2}, {0, 5}, kNoLiterals});
        left -= length;
    }
    return builder.block(unpacked);
}

TEST(IceUnpack, BlockMayFillTheWholeBuffer) {
    auto buffer = patterned_buffer(6);
    ASSERT_TRUE(ice_unpack(full_buffer_block(kPictureBufferSize), *buffer));
    EXPECT_TRUE(std::all_of(buffer->begin(), buffer->end(), [](uint8_t b) { return b == 0x5A; }));
}

TEST(IceUnpack, HeaderFieldsBeyondTheirUseAreIgnored) {
    struct Case {
        std::string name;
        std::vector<uint8_t> block;
    };
    std::vector<uint8_t> trailing = three_a_block();
    trailing.insert(trailing.end(), {0xDE, 0xAD});
    std::vector<uint8_t> high_words = three_a_block();
    // The upper halves of the two big-endian lengths: 0xFFFF000F still has to count as 15, and
    // 0xFFFF0003 as 3.
    for (const int at : {4, 5, 8, 9}) high_words[at] = 0xFF;
    const std::vector<Case> cases{{"bytes after the packed length", trailing},
                                  {"high 16 bits of both lengths", high_words}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = patterned_buffer(7);
        ASSERT_TRUE(ice_unpack(c.block, *buffer));
        EXPECT_EQ(std::string(buffer->begin(), buffer->begin() + 3), "AAA");
    }
}

// Writes a big-endian header field into its own copy of the block: offset 4 is the packed length,
// 8 the unpacked one.
std::vector<uint8_t> with_field(std::vector<uint8_t> block, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    return block;
}

TEST(IceUnpack, RefusedBlocksLeaveTheBufferAlone) {
    struct Case {
        std::string name;
        std::vector<uint8_t> block;
    };
    const std::vector<uint8_t> good = three_a_block();  // 15 bytes, unpacks to 3
    std::vector<uint8_t> no_magic = good;
    no_magic[3] = '?';
    std::vector<uint8_t> missing_first_byte(good.begin(), good.end());
    missing_first_byte.erase(missing_first_byte.begin() + 12);
    // The packed length follows the change, here and for garbage_below, so the header stays
    // consistent and the refusal has to come from the stream: one lacks the last byte to be read,
    // the other has a byte left over.
    missing_first_byte = with_field(missing_first_byte, 4, 14);
    std::vector<uint8_t> garbage_below(good.begin(), good.end());
    garbage_below.insert(garbage_below.begin() + 12, 0x00);
    garbage_below = with_field(garbage_below, 4, 16);

    // Most cases miss by the least amount. Copy value 1 with length 2 needs distance 2 when one
    // byte is decoded, and a literal plus a copy of 3 makes 4 bytes where the header says 3.
    const std::vector<Case> cases{
        {"empty", {}},
        {"no magic", no_magic},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
        {"packed length below the header", with_field(good, 4, 11)},
        {"packed length of the header alone", with_field(good, 4, 12)},
        {"packed length past the block", with_field(good, 4, 16)},
        {"block cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"stream missing its first byte", missing_first_byte},
        {"unpacked length past the buffer", full_buffer_block(kPictureBufferSize + 1)},
        {"unpacked length more than the stream makes", with_field(good, 8, 4)},
        {"trailing garbage: the stream ends above its first byte", garbage_below},
        {"literal run writes below 0", StreamBuilder()
                                           .bits({kLiteralFlag, {1, 1}, {3, 2}, {0, 2}})
                                           .literals({1, 2, 3, 4, 5})
                                           .block(3)},
        {"literal run past the stream start",
         StreamBuilder().bits({kLiteralFlag, {1, 1}, {3, 2}, {0, 2}}).literals({1, 2, 3}).block(5)},
        {"copy writes below 0", StreamBuilder()
                                    .bits({kLiteralFlag, kOneLiteral})
                                    .literals({'A'})
                                    .bits({{2, 2}, {2, 2}, {0, 5}, kNoLiterals})
                                    .block(3)},
        {"copy from above the decoded bytes", StreamBuilder()
                                                  .bits({kLiteralFlag, kOneLiteral})
                                                  .literals({'A'})
                                                  .bits({{0, 1}, {0, 1}, {1, 6}, kNoLiterals})
                                                  .block(3)},
        {"copy from far above the buffer", StreamBuilder()
                                               .bits({kLiteralFlag, kOneLiteral})
                                               .literals({'A'})
                                               .bits({{2, 2}, {3, 2}, {4095, 12}, kNoLiterals})
                                               .block(4)},
        {"copy before anything is decoded",
         StreamBuilder().bits({kNoLiterals, {0, 1}, {0, 1}, {0, 6}, kNoLiterals}).block(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = patterned_buffer(8);
        const auto before = std::make_unique<PictureBuffer>(*buffer);
        EXPECT_FALSE(ice_unpack(c.block, *buffer));
        // Several streams go wrong only after a good literal, so a byte stored before the whole
        // stream is accepted would show up here.
        EXPECT_EQ(*buffer, *before);
    }
}

}  // namespace
}  // namespace zog
