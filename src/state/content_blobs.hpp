#pragma once
// The compiled content as the build embeds it: named byte blobs.
#include <cstdint>
#include <span>
#include <string_view>

namespace zog {

struct ContentBlob {
    std::string_view name;
    std::span<const uint8_t> bytes;
};

// Defined in the file that the build generates from data/.
std::span<const ContentBlob> content_blobs();

}  // namespace zog
