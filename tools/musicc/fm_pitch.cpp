/*
 * Converts between note names, semitone numbers and the chip's frequency words. Semitones count
 * from C0 = 0, which makes A4 number 57.
 */
#include "fm_pitch.hpp"

#include <cmath>

namespace zog::musicc {

namespace {

constexpr double kChipRate = 49716.0;
constexpr int kA4 = 4 * 12 + 9;

}  // namespace

std::optional<uint16_t> frequency_word(int semitone) {
    const double hz = 440.0 * std::pow(2.0, (semitone - kA4) / 12.0);
    for (int block = 0; block < 8; ++block) {
        // A4 gives 1160 in block 3, which is too large, and 580 (0x244) in block 4, so its word is
        // 0x3244.
        const long f = std::lround(hz * double(1 << (20 - block)) / kChipRate);
        if (f > 1023) continue;
        if (f < 1) return std::nullopt;
        return uint16_t((f & 0xFF) | (0x20 | block << 2 | f >> 8) << 8);
    }
    return std::nullopt;
}

std::optional<int> parse_note(std::string_view text) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kSteps[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // The octave digit must be the last character. The accidental may cross an octave: "Cb4" is
    // 47, the same as "B3".
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return std::nullopt;
    return (text[at] - '0') * 12 + semitone;
}

double sounding_frequency(uint16_t word) {
    // The key-on bit is masked away; 0x3244 gives back about 439.99 Hz.
    const int f = (word & 0xFF) | (word >> 8 & 0x03) << 8;
    const int block = word >> 10 & 0x07;
    return f * kChipRate / double(1 << (20 - block));
}

}  // namespace zog::musicc
