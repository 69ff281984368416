// Arbitrary blobs as sprite sets: a set that is read gives every sprite its
// pixels from inside the blob, or none.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/sprite_set.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> blob(data, size);
    zog::SpriteSet set;
    if (!zog::split_sprite_set(blob, set)) return 0;
    for (int n = -1; n <= zog::kSpriteCount; ++n) {
        const std::span<const uint8_t> pixels = zog::sprite_pixels(set, int16_t(n));
        if (pixels.empty()) continue;
        const zog::SpriteEntry e = zog::sprite_entry(set, int16_t(n));
        if (pixels.size() != size_t(e.width) * e.height) std::abort();
        if (pixels.data() < data || pixels.data() + pixels.size() > data + size) std::abort();
    }
    return 0;
}
