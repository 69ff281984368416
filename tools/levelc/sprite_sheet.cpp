#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

}  // namespace

int SpriteSheet::bank_of(int n) {
    return n <= 216 ? 0 : n <= 297 ? 1 : n <= 546 ? 2 : 3;
}

bool SpriteSheet::read(std::span<const uint8_t> blob, std::string& why) {
    const size_t directory = size_t(kSprites) * 4;
    if (blob.size() < directory) {
        why = "shorter than the sprite directory";
        return false;
    }
    std::array<Entry, kSprites> entries;
    for (size_t n = 0; n < entries.size(); ++n) {
        const size_t at = n * 4;
        entries[n] = {uint16_t(blob[at] | blob[at + 1] << 8), blob[at + 2], blob[at + 3]};
    }
    std::array<std::vector<uint8_t>, 4> banks;
    size_t at = directory;
    for (size_t b = 0; b < banks.size(); ++b) {
        if (blob.size() - at < 4) {
            why = "bank " + std::to_string(b) + " is missing";
            return false;
        }
        const uint32_t length = le32(blob, at);
        at += 4;
        if (blob.size() - at < length) {
            why = "bank " + std::to_string(b) + " is cut short";
            return false;
        }
        banks[b].assign(blob.begin() + long(at), blob.begin() + long(at + length));
        at += length;
    }
    for (int n = 0; n < kSprites; ++n) {
        const Entry& e = entries[size_t(n)];
        if (size_t(e.offset) + size_t(e.width) * e.height > banks[size_t(bank_of(n))].size()) {
            why = "sprite " + std::to_string(n) + " lies outside its bank";
            return false;
        }
    }
    entries_ = entries;
    banks_ = std::move(banks);
    return true;
}

uint8_t SpriteSheet::pixel(int n, int column, int row) const {
    const Entry e = entry(n);
    if (column < 0 || row < 0 || column >= e.width || row >= e.height) return 0;
    return banks_[size_t(bank_of(n))][e.offset + size_t(column) * e.height + size_t(row)];
}

}  // namespace zog::levelc
