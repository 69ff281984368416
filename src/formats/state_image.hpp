#pragma once
// The byte image of a saved state: a header, then tagged chunks.
//
//   0  "ZOGSTATE"
//   8  format version, u32
//  12  the zog version that wrote it, 16 bytes, zero-padded
//  28  the content's identity, u64 (a state of other content is refused)
//  36  the frame, u64
//  44  the chunks' length in bytes, u32
//  48  the checksum of bytes 0..47 and the chunks (state_checksum), u64
//  56  chunks: tag (4 bytes), length (u32), payload
//
// Every number is little-endian. A reader takes nothing on trust: the image is checked whole
// (length, checksum, versions, identity, chunk bounds) before a chunk is handed out, and what
// the chunks hold is the caller's to check field by field.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zog {

inline constexpr uint32_t kStateFormatVersion = 1;
inline constexpr size_t kStateVersionBytes = 16;
inline constexpr size_t kStateHeaderBytes = 56;

using ChunkTag = std::array<char, 4>;

struct StateChunk {
    ChunkTag tag{};
    std::span<const uint8_t> payload;  // into the image
};

struct StateImageInfo {
    std::string zog_version;  // at most kStateVersionBytes
    uint64_t content_id = 0;
    uint64_t frame = 0;
};

// FNV-1a, 64 bits, taken a little-endian word at a time in four interleaved lanes that are
// folded at the end (the tail byte by byte): any one changed byte changes it, and it costs a
// multiply per word rather than per byte. `h` chains one call to the last.
uint64_t state_checksum(std::span<const uint8_t> bytes, uint64_t h = 0xcbf29ce484222325u);
// Puts the checksum of an image's bytes into its header (after they were changed on purpose).
void seal_state_image(std::span<uint8_t> image);

std::vector<uint8_t> write_state_image(const StateImageInfo& info,
                                       std::span<const StateChunk> chunks);

struct StateImage {
    uint64_t frame = 0;
    std::vector<StateChunk> chunks;  // in file order, spans into the bytes read
};

// The image checked against the reader's version and content; or why it is refused.
std::variant<StateImage, std::string> read_state_image(std::span<const uint8_t> bytes,
                                                       std::string_view zog_version,
                                                       uint64_t content_id);

// The one chunk of a tag, or an empty span when there is none.
std::span<const uint8_t> find_chunk(const StateImage& image, ChunkTag tag);

}  // namespace zog
