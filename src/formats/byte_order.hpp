#pragma once
// Little- and big-endian reads of built content (the caller has checked that the bytes
// are there), the writes that append them (put_) and the writes over bytes already
// there (set_, for a size that is known only at the end).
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

inline uint16_t be16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] << 8 | b[at + 1]);
}

inline uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(be16(b, at)) << 16 | be16(b, at + 2);
}

inline void put_le16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void put_le32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> 8 * i));
}

inline void put_le64(std::vector<uint8_t>& out, uint64_t v) {
    put_le32(out, uint32_t(v));
    put_le32(out, uint32_t(v >> 32));
}

inline void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> 8 * i));
}

inline void set_le16(std::span<uint8_t> b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

inline void set_le32(std::span<uint8_t> b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> 8 * i);
}

inline void set_be32(std::span<uint8_t> b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

}  // namespace zog
