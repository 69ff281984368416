/*
 * Builds and reads the byte image of a saved state. Writing appends the header and the chunks to
 * one buffer and seals the checksum last, over the finished bytes. Reading goes from the fixed
 * header fields to the total length, the checksum and then the chunks, and gives back either the
 * image or the reason for refusing it. The payloads it returns are views, so the bytes read must
 * outlive the StateImage.
 */
#include "formats/state_image.hpp"

#include <algorithm>
#include <cstring>

#include "formats/byte_order.hpp"

namespace zog {
namespace {

constexpr std::array<uint8_t, 8> kMagic{'Z', 'O', 'G', 'S', 'T', 'A', 'T', 'E'};
constexpr size_t kChecksumAt = 48;
constexpr size_t kChunkHeadBytes = 8;

// The sum of bytes 0..47 seeds the sum of the chunks; bytes 48..55 stay out because they hold the
// result itself.
uint64_t image_checksum(std::span<const uint8_t> image) {
    return state_checksum(image.subspan(kStateHeaderBytes),
                          state_checksum(image.first(kChecksumAt)));
}

}  // namespace

uint64_t state_checksum(std::span<const uint8_t> bytes, uint64_t h) {
    constexpr uint64_t kPrime = 0x100000001b3u;
    // Different starting values keep the lanes apart even when all four take in equal words. For
    // 70 bytes, two rounds take 64 and the tail loop the last 6.
    std::array<uint64_t, 4> lanes{h, h ^ 1, h ^ 2, h ^ 3};
    size_t at = 0;
    for (; bytes.size() - at >= 32; at += 32)
        for (size_t k = 0; k < lanes.size(); ++k)
            lanes[k] = (lanes[k] ^ le64(bytes, at + 8 * k)) * kPrime;
    for (const uint64_t lane : lanes) h = (h ^ lane) * kPrime;
    for (; at < bytes.size(); ++at) h = (h ^ bytes[at]) * kPrime;
    return h;
}

// Writes the checksum field alone, so the length at offset 44 must already be right. An image
// shorter than the header is left as it is.
void seal_state_image(std::span<uint8_t> image) {
    if (image.size() < kStateHeaderBytes) return;
    const uint64_t sum = image_checksum(image);
    for (size_t i = 0; i < 8; ++i) image[kChecksumAt + i] = uint8_t(sum >> 8 * i);
}

std::vector<uint8_t> write_state_image(const StateImageInfo& info,
                                       std::span<const StateChunk> chunks) {
    // Chunk heads count too: a single chunk with 10 payload bytes gives 18, and an image of 74
    // bytes.
    size_t length = 0;
    for (const StateChunk& c : chunks) length += kChunkHeadBytes + c.payload.size();
    std::vector<uint8_t> out;
    out.reserve(kStateHeaderBytes + length);
    out.assign(kMagic.begin(), kMagic.end());
    put_le32(out, kStateFormatVersion);
    std::array<uint8_t, kStateVersionBytes> version{};
    std::copy_n(info.zog_version.begin(), std::min(info.zog_version.size(), version.size()),
                version.begin());
    out.insert(out.end(), version.begin(), version.end());
    put_le64(out, info.content_id);
    put_le64(out, info.frame);
    put_le32(out, uint32_t(length));
    put_le64(out, 0);  // the checksum, once the chunks are in
    for (const StateChunk& c : chunks) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        put_le32(out, uint32_t(c.payload.size()));
        out.insert(out.end(), c.payload.begin(), c.payload.end());
    }
    seal_state_image(out);
    return out;
}

std::variant<StateImage, std::string> read_state_image(std::span<const uint8_t> bytes,
                                                       std::string_view zog_version,
                                                       uint64_t content_id) {
    // The size test comes first, as the fixed offsets read below all lie within the 56 header
    // bytes.
    if (bytes.size() < kStateHeaderBytes ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::string("not a zog saved state");
    if (const uint32_t format = le32(bytes, 8); format != kStateFormatVersion)
        return "saved state format " + std::to_string(format) + ", this zog reads format " +
               std::to_string(kStateFormatVersion);
    const auto version = bytes.subspan(12, kStateVersionBytes);
    // A version that fills all 16 bytes has no zero after it; find then returns the end and the
    // whole field is taken.
    const std::string written(version.begin(), std::find(version.begin(), version.end(), 0));
    if (written != zog_version)
        return "saved by zog " + written + ", this is zog " + std::string(zog_version);
    if (bytes.size() - kStateHeaderBytes != le32(bytes, 44))
        return std::string("saved state truncated or overlong");
    // Format and version are compared before this, so a state from another version is refused by
    // name and not as damaged.
    if (image_checksum(bytes) != le64(bytes, kChecksumAt))
        return std::string("saved state damaged (checksum)");
    if (le64(bytes, 28) != content_id) return std::string("saved state of other game content");
    StateImage image{le64(bytes, 36), {}};
    for (size_t at = kStateHeaderBytes; at < bytes.size();) {
        if (bytes.size() - at < kChunkHeadBytes) return std::string("saved state chunk cut short");
        StateChunk c;
        std::memcpy(c.tag.data(), &bytes[at], c.tag.size());
        const uint32_t length = le32(bytes, at + 4);
        at += kChunkHeadBytes;
        // Comparing with the bytes left, instead of adding length to at, keeps a huge length from
        // wrapping round.
        if (bytes.size() - at < length) return std::string("saved state chunk cut short");
        // With duplicates refused, the first match in find_chunk is the only one.
        if (std::any_of(image.chunks.begin(), image.chunks.end(),
                        [&](const StateChunk& seen) { return seen.tag == c.tag; }))
            return std::string("saved state with a chunk twice");
        c.payload = bytes.subspan(at, length);
        image.chunks.push_back(c);
        at += length;
    }
    return image;
}

// A chunk with an empty payload looks the same to the caller as a missing one.
std::span<const uint8_t> find_chunk(const StateImage& image, ChunkTag tag) {
    for (const StateChunk& c : image.chunks)
        if (c.tag == tag) return c.payload;
    return {};
}

}  // namespace zog
