/*
 * Decodes the level image into copied records, or into spans that point into the image and stay
 * valid only as long as its bytes do. Callers go from a header reference to a list, then from each
 * entry to its records, testing for the list's end themselves.
 */
#include "formats/level_set.hpp"

#include <algorithm>

namespace zog {

uint16_t LevelSet::order_length(int mode) const {
    // An order without an end mark still stops: past the image level_ref reads 0xFFFF.
    uint16_t n = 0;
    while (n < kListEnd && level_ref(mode, n) != kListEnd) ++n;
    return n;
}

LevelRecord LevelSet::level_record(uint16_t ref) const {
    LevelRecord r;
    for (size_t i = 0; i < LevelRecord::kBytes; ++i) r.bytes[i] = at(size_t(ref) + i);
    return r;
}

PlatformRecord LevelSet::platform(uint16_t ref) const {
    const size_t r = ref;
    return {s16_at(r),     s16_at(r + 2),  s16_at(r + 4), s16_at(r + 6),
            s16_at(r + 8), s16_at(r + 10), s16_at(r + 12)};
}

PassengerRecord LevelSet::passenger(uint16_t ref) const {
    return {word_at(ref), s16_at(size_t(ref) + 2), word_at(size_t(ref) + 4)};
}

RouteStep LevelSet::route_step(uint16_t ref) const {
    return {word_at(ref), word_at(size_t(ref) + 2)};
}

ObjectRecord LevelSet::object(uint16_t ref) const {
    ObjectRecord r{word_at(ref), {}};
    const size_t n = object_record_words(r.class_id) - 1;
    // A tree has 3 words, so n is 2 and words[2] and words[3] stay 0.
    for (size_t i = 0; i < n; ++i) r.words[i] = word_at(size_t(ref) + 2 + 2 * i);
    return r;
}

std::span<const uint8_t> LevelSet::run_to(uint16_t ref, uint8_t end) const {
    if (ref >= image_.size()) return {};
    const auto from = image_.begin() + ref;
    const auto at = std::find(from, image_.end(), end);
    return {from, at == image_.end() ? at : at + 1};
}

std::span<const uint8_t> LevelSet::title(uint16_t ref) const {
    return run_to(ref, 0x00);
}

std::span<const uint8_t> LevelSet::code(int mode, uint16_t index) const {
    uint16_t at = code_list(mode);
    for (uint16_t i = 0;; ++i) {
        if (byte(at) == kCodeListEnd) return {};
        // The run holds at least one byte, as a reference outside the image has already read as
        // kCodeListEnd; c.back() relies on that.
        const std::span<const uint8_t> c = run_to(at, 0x00);
        if (i == index) return c.back() == 0x00 ? c.first(c.size() - 1) : c;
        at = uint16_t(at + c.size());
    }
}

}  // namespace zog
