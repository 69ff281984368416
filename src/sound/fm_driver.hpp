#pragma once
// The FM synthesiser driver: the only code that talks to the YM3812 on ports 0x388/0x389.
// It finds and resets the chip, starts the sequencer's tick with the timer service, and
// keeps nine melodic voices (no rhythm mode) in two tables: the voices as the chip has
// them, and the music's own state of the voices that effects have borrowed.
//
// Voice v has its channel registers at A0+v, B0+v, C0+v, its modulator at slot offset
// kOperatorOffset[v] and its carrier three slots above.
#include <array>
#include <cstdint>
#include <span>

#include "formats/adlx_reader.hpp"
#include "pc/interrupt_vector.hpp"

namespace zog {

class Pc;
struct Sequencer;
struct Sound;

inline constexpr std::array<uint8_t, kVoices> kOperatorOffset = {0, 1, 2, 8, 9, 10, 16, 17, 18};
inline constexpr uint32_t kTickStartPeriod = 6211;  // PIT counts, about 192 Hz

// The frequency word: low byte = A0 (F-number b7-0), high byte = B0 (b5 key-on, b4-2 block,
// b1-0 F-number b9-8).
inline constexpr uint16_t kKeyOn = 0x2000;

struct VoiceRecord {
    // The last instrument's registers; the twelfth byte comes along and is never written.
    std::array<uint8_t, 12> instrument{};
    uint16_t volume = 0;         // the channel volume applied, 0..255
    uint16_t volume_factor = 0;  // the track's factor for the voice, 0..255
    uint16_t owner = 0;          // the sequencer channel that last loaded an instrument
    uint16_t frequency = 0;      // the last frequency word written
};

// The loop count's start value; the count is never cleared. The emulated processor runs
// one 65,536-iteration loop per system tick, which the second tick ends just before it is
// counted, so the wait unit comes out as one iteration: one PIT count, 0.84 us.
inline constexpr uint32_t kCalibrationStart = 1;

// The calibration's handlers and the loop they stop, as a flag read on every pass.
struct WaitCalibration {
    InterruptHandler saved_vector{};
    uint8_t stage = 0;                   // 0 waiting for the first tick, 1 counting, 2 done
    uint32_t loops = kCalibrationStart;  // whole busy loops so far
    uint32_t stored = 0;
};

struct FmDriver {
    std::array<VoiceRecord, kVoices> voice_table{};
    std::array<VoiceRecord, kVoices> music_backup_table{};
    bool initialised = false;
    uint16_t tick_handle = 0;
    uint8_t delay_factor = 0;  // busy-loop iterations in one wait unit
    WaitCalibration calibration{};
};

// The calibration's INT 8 handlers, InterruptHandler::calibration_first_tick and
// calibration_second_tick.
void first_calibration_tick(Pc& pc, WaitCalibration& c);
void second_calibration_tick(Pc& pc, WaitCalibration& c);

// Lent to an effect: voices 9 - voices_taken .. 8.
bool voice_is_lent(const Sequencer& s, uint8_t v);

void opl_write(Pc& pc, const FmDriver& fm, uint8_t reg, uint8_t value);
// Detects and resets the chip, installs the timer service with the sequencer's tick at
// 6211 counts. 1 when a chip answers, 0 without one.
int16_t opl_init(Pc& pc, Sound& sound);
void opl_shutdown(Pc& pc, Sound& sound);
// Every operator at full attenuation; no note is keyed off.
void opl_silence(Pc& pc, const FmDriver& fm);

// Voices of 9 or more are ignored. The first three follow the sequencer's lending: they
// act only on music_backup_table for a voice lent to an effect while the music's channel
// acts.
void voice_load_instrument(Pc& pc, Sound& sound, uint8_t v, std::span<const uint8_t> instrument);
void voice_set_volume(Pc& pc, Sound& sound, uint8_t v, uint16_t volume);
void voice_set_volume_factor(Pc& pc, Sound& sound, uint8_t v, uint16_t factor);
void voice_set_frequency(Pc& pc, FmDriver& fm, uint8_t v, uint16_t word);
void voice_key_off(Pc& pc, FmDriver& fm, uint8_t v);

}  // namespace zog
