// Arbitrary blocks for the depacker: a refused block must leave the buffer as it was,
// and an accepted one must decode the same whatever the buffer held before.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "formats/ice_depacker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    const auto zeros = std::make_unique<zog::PictureBuffer>();
    const auto ones = std::make_unique<zog::PictureBuffer>();
    zeros->fill(0x00);
    ones->fill(0xFF);
    const bool accepted = zog::ice_unpack(block, *zeros);
    if (zog::ice_unpack(block, *ones) != accepted) std::abort();
    if (!accepted) {
        const auto untouched = [](const zog::PictureBuffer& b, uint8_t v) {
            return std::all_of(b.begin(), b.end(), [v](uint8_t x) { return x == v; });
        };
        if (!untouched(*zeros, 0x00) || !untouched(*ones, 0xFF)) std::abort();
        return 0;
    }
    const size_t unpacked = static_cast<size_t>(block[10]) << 8 | block[11];
    if (!std::equal(zeros->begin(), zeros->begin() + unpacked, ones->begin())) std::abort();
    const auto above = [unpacked](const zog::PictureBuffer& b, uint8_t v) {
        return std::all_of(b.begin() + unpacked, b.end(), [v](uint8_t x) { return x == v; });
    };
    if (!above(*zeros, 0x00) || !above(*ones, 0xFF)) std::abort();
    return 0;
}
