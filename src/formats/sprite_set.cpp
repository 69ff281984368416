/*
 * Splits a sprite blob into its directory and banks, and looks up a sprite's size and pixels in
 * them. Nothing is copied: the spans point into the blob, which must outlive them.
 */
#include "formats/sprite_set.hpp"

#include "formats/byte_order.hpp"

namespace zog {

SpriteEntry sprite_entry(const SpriteSet& s, int16_t n) {
    const size_t at = size_t(n) * 4;
    if (n < 0 || n >= kSpriteCount || at + 4 > s.sprite_directory.size()) return {};
    return {le16(s.sprite_directory, at), s.sprite_directory[at + 2], s.sprite_directory[at + 3]};
}

std::span<const uint8_t> sprite_pixels(const SpriteSet& s, int16_t n) {
    const SpriteEntry e = sprite_entry(s, n);
    // A number out of range still picks an existing bank, and its empty entry then gives size 0.
    const std::span<const uint8_t> bank = s.sprite_banks[size_t(sprite_bank(n))];
    const size_t size = size_t(e.width) * e.height;
    if (size == 0 || e.data + size > bank.size()) return {};
    return bank.subspan(e.data, size);
}

bool split_sprite_set(std::span<const uint8_t> blob, SpriteSet& into) {
    if (blob.size() < kSpriteDirectoryBytes) return false;
    SpriteSet s;
    s.sprite_directory = blob.first(kSpriteDirectoryBytes);
    size_t at = kSpriteDirectoryBytes;
    for (auto& bank : s.sprite_banks) {
        // `at` never passes the blob's end, so this subtraction cannot wrap.
        if (blob.size() - at < 4) return false;
        const uint32_t n = le32(blob, at);
        at += 4;
        if (n > kSpriteBankLimit || blob.size() - at < n) return false;
        bank = blob.subspan(at, n);
        at += n;
    }
    // Bytes left over after the last bank also refuse the blob.
    if (at != blob.size()) return false;
    into = s;
    return true;
}

}  // namespace zog
