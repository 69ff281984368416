#pragma once
// Little-endian reads of built content (the caller has checked that the bytes are
// there), and the writes that append them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zog {

inline uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

inline uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(le16(b, at)) | uint32_t(le16(b, at + 2)) << 16;
}

inline uint64_t le64(std::span<const uint8_t> b, size_t at) {
    return uint64_t(le32(b, at)) | uint64_t(le32(b, at + 4)) << 32;
}

inline void put_le32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> 8 * i));
}

inline void put_le64(std::vector<uint8_t>& out, uint64_t v) {
    put_le32(out, uint32_t(v));
    put_le32(out, uint32_t(v >> 32));
}

}  // namespace zog
