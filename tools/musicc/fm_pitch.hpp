#pragma once
// Notes as the YM3812 plays them: a block (octave) and a 10-bit F-number for the chip's
// 49,716 Hz sample clock, f = F x 49716 / 2^(20 - block), equal temperament at A4 = 440 Hz.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zog::musicc {

// The frequency word of a note, key-on set: low byte F-number b7-0, high byte
// 0x20 | block << 2 | F-number b9-8. The smallest block that holds the F-number gives the
// finest pitch. Nothing for a note above the chip's range.
std::optional<uint16_t> frequency_word(int semitone);

// "C4", "F#2", "Bb3": the semitone counted from C0, or nothing if the text is no note.
std::optional<int> parse_note(std::string_view text);

// The frequency, in Hz, that a frequency word makes the chip sound.
double sounding_frequency(uint16_t word);

}  // namespace zog::musicc
