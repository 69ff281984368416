/*
 * Packs the sprites' pixels into four banks and writes a directory entry for each, then joins them
 * into one blob. Sprites are taken in number order, each reusing an equal run of bytes already in
 * its bank or being appended to it. The blob is built only if every bank stayed within its limit.
 */
#include "spritec/sprite_set.hpp"

#include <algorithm>

#include "formats/byte_order.hpp"
#include "formats/sprite_set.hpp"

namespace zog::spritec {

std::vector<uint8_t> build_sprite_set(const SpriteImages& sprites,
                                      std::vector<BankOverflow>& overflows) {
    // An empty sprite keeps its four zero bytes here.
    std::vector<uint8_t> directory(kSpriteDirectoryBytes, 0);
    std::array<std::vector<uint8_t>, 4> banks;
    struct Stored {
        size_t offset, size;
    };
    std::array<std::vector<Stored>, 4> stored;
    std::array<int, 4> first_left_out{-1, -1, -1, -1};
    std::array<size_t, 4> needed{};
    for (int n = 0; n < kSpriteCount; ++n) {
        const SpriteImage& s = sprites[size_t(n)];
        if (s.empty()) continue;
        const size_t b = size_t(sprite_bank(n));
        const std::vector<uint8_t> bytes = column_bytes(s);
        std::vector<uint8_t>& bank = banks[b];
        // Only the bytes are compared: a 2 x 8 and a 4 x 4 sprite can share data, as each entry
        // holds its own size.
        const auto same = [&](const Stored& at) {
            return at.size == bytes.size() &&
                   std::equal(bytes.begin(), bytes.end(), bank.begin() + long(at.offset));
        };
        size_t offset;
        if (const auto found = std::find_if(stored[b].begin(), stored[b].end(), same);
            found != stored[b].end()) {
            offset = found->offset;
        } else {
            offset = bank.size();
            needed[b] += bytes.size();
            if (offset + bytes.size() > kSpriteBankLimit) {
                if (first_left_out[b] < 0) first_left_out[b] = n;
                // The loop goes on, so that the other banks are checked too.
                continue;
            }
            bank.insert(bank.end(), bytes.begin(), bytes.end());
            stored[b].push_back({offset, bytes.size()});
        }
        // Four bytes an entry: sprite 5 starts at byte 20.
        const size_t at = size_t(n) * 4;
        set_le16(directory, at, uint16_t(offset));
        directory[at + 2] = uint8_t(s.width);
        directory[at + 3] = uint8_t(s.height);
    }
    for (size_t b = 0; b < banks.size(); ++b)
        if (first_left_out[b] >= 0) overflows.push_back({int(b), first_left_out[b], needed[b]});
    if (!overflows.empty()) return {};
    std::vector<uint8_t> blob = std::move(directory);
    for (const std::vector<uint8_t>& bank : banks) {
        put_le32(blob, uint32_t(bank.size()));
        blob.insert(blob.end(), bank.begin(), bank.end());
    }
    return blob;
}

}  // namespace zog::spritec
