#include "formats/ice_depacker.hpp"

#include <algorithm>

#include "formats/byte_order.hpp"

namespace zog {
namespace {

// Bits and literal bytes from position `in` downwards, never below the stream's first
// byte. A read past it marks the reader as failed and yields zeros, so the caller may
// finish decoding a field and check once.
class IceReader {
  public:
    IceReader(std::span<const uint8_t> block, int32_t last) : block_(block), in_(last) {
        buffer_ = take_byte();
    }

    uint32_t bit() {
        uint32_t shifted = buffer_ << 1;
        if ((shifted & 0xFF) == 0) {  // the end mark went out: the next byte enters
            shifted = take_byte() << 1 | 1;
        }
        buffer_ = shifted & 0xFF;
        return shifted >> 8;
    }

    int32_t bits(int32_t count) {
        int32_t value = 0;
        for (int32_t i = 0; i < count; ++i) value = value << 1 | static_cast<int32_t>(bit());
        return value;
    }

    // Claims `count` literal bytes ending at `in`; returns the lowest one's position,
    // or -1 if they are not all in the stream.
    int32_t take_bytes(int32_t count) {
        if (in_ - count + 1 < kIceHeaderSize) {
            failed_ = true;
            return -1;
        }
        in_ -= count;
        return in_ + 1;
    }

    bool failed() const { return failed_; }
    int32_t position() const { return in_; }

  private:
    uint32_t take_byte() {
        if (in_ < kIceHeaderSize) {
            failed_ = true;
            return 0;
        }
        return block_[in_--];
    }

    std::span<const uint8_t> block_;
    int32_t in_;
    uint32_t buffer_ = 0;
    bool failed_ = false;
};

int32_t read_level(IceReader& reader, const IceLevel& level) {
    return level.base + reader.bits(level.bits);
}

int32_t read_literal_run(IceReader& reader) {
    if (reader.bit() == 0) return 1;
    for (size_t i = 0; i + 1 < kIceLiteralLevels.size(); ++i) {
        const IceLevel& level = kIceLiteralLevels[i];
        const int32_t value = reader.bits(level.bits);
        if (value != (1 << level.bits) - 1) return level.base + value;
    }
    return read_level(reader, kIceLiteralLevels.back());
}

int32_t read_copy_length(IceReader& reader) {
    size_t ones = 0;
    while (ones + 1 < kIceCopyLengths.size() && reader.bit() == 1) ++ones;
    return read_level(reader, kIceCopyLengths[ones]);
}

int32_t read_copy_offset(IceReader& reader, int32_t length) {
    int32_t offset;
    if (length == 2) {
        offset = read_level(reader, kIcePairOffsets[reader.bit()]);
    } else {
        // the prefixes 0, 10 and 11
        offset = read_level(reader, kIceOffsets[reader.bit() == 0 ? 0 : 1 + reader.bit()]);
    }
    return offset < 0 ? -1 - (length - 2) : offset;
}

// Follows the stream, checking every run and copy against the block and the unpacked
// length before handing it to `sink`. Returns whether the stream is sound.
template <typename Sink>
bool walk_stream(std::span<const uint8_t> block, int32_t unpacked, Sink& sink) {
    IceReader reader(block, static_cast<int32_t>(block.size()) - 1);
    int32_t out = unpacked - 1;
    for (;;) {
        if (reader.bit() == 1) {
            const int32_t run = read_literal_run(reader);
            if (run > out + 1) return false;
            const int32_t first = reader.take_bytes(run);
            if (first < 0) return false;
            sink.literal(block.subspan(first, run), out - run + 1);
            out -= run;
        }
        if (reader.failed()) return false;
        if (out < 0) return reader.position() == kIceHeaderSize - 1;
        const int32_t length = read_copy_length(reader);
        const int32_t source = out + length + read_copy_offset(reader, length);
        if (reader.failed() || length > out + 1 || source >= unpacked) return false;
        sink.copy(source, out, length);
        out -= length;
    }
}

struct CheckOnly {
    void literal(std::span<const uint8_t>, int32_t) {}
    void copy(int32_t, int32_t, int32_t) {}
};

struct WriteInto {
    void literal(std::span<const uint8_t> bytes, int32_t lowest) {
        std::copy(bytes.begin(), bytes.end(), buffer.begin() + lowest);
    }
    // Downwards, byte by byte where the source overlaps what this copy writes.
    void copy(int32_t source, int32_t out, int32_t length) {
        if (source - out >= length) {
            std::copy_n(buffer.begin() + source - length + 1, length,
                        buffer.begin() + out - length + 1);
            return;
        }
        for (int32_t i = 0; i < length; ++i) buffer[out - i] = buffer[source - i];
    }
    PictureBuffer& buffer;
};

}  // namespace

bool ice_unpack(std::span<const uint8_t> block, PictureBuffer& picture_buffer) {
    if (block.size() < static_cast<size_t>(kIceHeaderSize) ||
        !std::equal(kIceMagic.begin(), kIceMagic.end(), block.begin())) {
        return false;
    }
    // Only the low words of the two big-endian lengths count.
    const int32_t packed = be16(block, size_t(kIcePackedLengthAt) + 2);
    const int32_t unpacked = be16(block, size_t(kIceUnpackedLengthAt) + 2);
    if (packed < kIceHeaderSize || static_cast<size_t>(packed) > block.size() ||
        static_cast<size_t>(unpacked) > picture_buffer.size()) {
        return false;
    }
    // Checked in full first, so that a refused block leaves no trace in the buffer.
    const std::span<const uint8_t> whole = block.first(packed);
    CheckOnly check;
    if (!walk_stream(whole, unpacked, check)) return false;
    WriteInto write{picture_buffer};
    return walk_stream(whole, unpacked, write);
}

}  // namespace zog
