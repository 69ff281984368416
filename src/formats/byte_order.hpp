#pragma once
// Little-endian reads of built content. The caller has checked that the bytes
// are there.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zog {

inline uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

inline uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(le16(b, at)) | uint32_t(le16(b, at + 2)) << 16;
}

}  // namespace zog
