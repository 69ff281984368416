/*
 * Keeps a sprite set in memory after checking that each sprite with an area has its pixels, and
 * answers single-pixel queries from it.
 */
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

bool SpriteSheet::read(std::span<const uint8_t> blob, std::string& why) {
    // The set is split from this copy, so the sheet does not depend on the caller's buffer.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(blob.begin(), blob.end());
    SpriteSet set;
    if (!split_sprite_set(*bytes, set)) {
        why = "not a sprite set (the directory, then four banks each with its 32-bit length)";
        return false;
    }
    for (int16_t n = 0; n < kSpriteCount; ++n) {
        const SpriteEntry e = sprite_entry(set, n);
        if (e.width * e.height > 0 && sprite_pixels(set, n).empty()) {
            why = "sprite " + std::to_string(n) + " lies outside its bank";
            return false;
        }
    }
    // Reached only after all checks, so a failed read leaves the earlier contents in place.
    blob_ = std::move(bytes);
    set_ = set;
    return true;
}

uint8_t SpriteSheet::pixel(int n, int column, int row) const {
    const SpriteEntry e = entry(n);
    if (column < 0 || row < 0 || column >= e.width || row >= e.height) return 0;
    // Pixels are stored column by column: column 2, row 3 of a sprite 16 high is at 2 * 16 + 3 =
    // 35.
    return sprite_pixels(set_, int16_t(n))[size_t(column) * e.height + size_t(row)];
}

}  // namespace zog::levelc
