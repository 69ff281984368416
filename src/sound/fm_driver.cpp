/*
 * Turns voice settings into register writes for the FM chip, each an index and a value with waits
 * measured at start-up. opl_init() has to come first, since it finds the wait unit the other calls
 * rely on and starts the sequencer's tick. Loading an instrument or changing a factor ends in
 * voice_set_volume(), which works out the level registers from the voice's record. The instrument,
 * volume and factor calls look at the sequencer's current_channel to choose between the chip and
 * the music's backup table, so callers must set it beforehand; the frequency and key-off calls go
 * straight to the chip.
 */
#include "sound/fm_driver.hpp"

#include <algorithm>

#include "pc/pc.hpp"
#include "pc/ports.hpp"
#include "sound/interrupts_off.hpp"
#include "sound/sequencer.hpp"
#include "sound/sound.hpp"
#include "sound/timer_service.hpp"

namespace zog {

namespace {

constexpr uint8_t kFullAttenuation = 0x3F;
constexpr uint32_t kCalibrationLoop = 65536;

// A wait of n units: n x delay_factor iterations of an empty loop, the product in 16 bits
// (0 standing for 65,536, as a LOOP with CX = 0 runs).
void opl_wait(Pc& pc, const FmDriver& fm, uint8_t units) {
    // Both operands are bytes, so the product is at most 255 x 255 = 65,025 and the cut to 16 bits
    // loses nothing. Zero comes only from a zero operand, such as a delay_factor not yet measured.
    const uint16_t iterations = uint16_t(units * fm.delay_factor);
    pc.spin(iterations == 0 ? 65536u : iterations);
}

// ---- the wait unit, measured against the system tick ----

void calibrate_wait_unit(Pc& pc, FmDriver& fm) {
    WaitCalibration& c = fm.calibration;
    {
        // Saving and replacing the vector must not be split by a tick. The guard ends before the
        // waits below, which need interrupts on to see either tick.
        InterruptsOff off(pc);
        c.stage = 0;
        c.saved_vector = pc.dos().get_vector(8);
        pc.dos().set_vector(8, InterruptHandler::calibration_first_tick);
    }
    while (read_with_interrupts_off(pc, c.stage) == 0) pc.spin(1);
    while (read_with_interrupts_off(pc, c.stage) == 1) {
        pc.spin(kCalibrationLoop);
        InterruptsOff off(pc);
        // The second tick may have come during the spin; that unfinished loop is left out.
        if (c.stage == 1) ++c.loops;
    }
    fm.delay_factor = uint8_t(c.stored);
}

bool chip_answers(Pc& pc, const FmDriver& fm) {
    opl_write(pc, fm, opl::kTest, 0x00);
    opl_write(pc, fm, opl::kTimerControl, 0x60);
    opl_wait(pc, fm, 20);
    opl_write(pc, fm, opl::kTimerControl, 0x80);
    opl_wait(pc, fm, 20);
    if ((pc.in8(io::kFmIndex) & 0xE0) != 0) return false;
    opl_write(pc, fm, opl::kTimer1, 0xFF);
    opl_wait(pc, fm, 20);
    opl_write(pc, fm, opl::kTimerControl, 0x21);
    opl_wait(pc, fm, 255);
    // Timer 1, loaded with 0xFF, overflows at its next count, so a chip that is present shows a
    // flag by now.
    if ((pc.in8(io::kFmIndex) & 0xE0) == 0) return false;
    opl_write(pc, fm, opl::kTimerControl, 0x60);
    opl_wait(pc, fm, 20);
    opl_write(pc, fm, opl::kTimerControl, 0x80);
    opl_wait(pc, fm, 20);
    return true;
}

// The loudness of one operator: its stored attenuation scaled by the voice's factor and
// volume, in the chip's 0.75 dB steps, key-scale bits kept.
uint8_t scaled_level(uint8_t stored, uint16_t factor, uint16_t volume) {
    // Worked on loudness, the inverse of attenuation: stored 0x4A has attenuation 10, loudness 53;
    // factor 128 makes 26, volume 255 makes 25, so the result is 38 with the 0x40 bit kept, 0x66.
    // Factor and volume must not pass 256, or loudness could exceed 63 and wrap the subtraction.
    uint32_t loudness = 63u - (stored & 0x3Fu);
    loudness = loudness * factor / 256;
    loudness = loudness * volume / 256;
    return uint8_t((63u - loudness) | (stored & 0xC0u));
}

bool music_channel_acts(const Sequencer& s) {
    return s.current_channel == kMusicChannel;
}

}  // namespace

void first_calibration_tick(Pc& pc, WaitCalibration& c) {
    // The saved handler is not called from here, so this one must send the end of interrupt
    // itself, or the second tick would not arrive.
    pc.out8(io::kPicCommand, io::kEndOfInterrupt);
    pc.dos().set_vector(8, InterruptHandler::calibration_second_tick);
    c.stage = 1;
}

void second_calibration_tick(Pc& pc, WaitCalibration& c) {
    pc.out8(io::kPicCommand, io::kEndOfInterrupt);
    pc.dos().set_vector(8, c.saved_vector);
    c.stored = c.loops;
    c.stage = 2;
}

bool voice_is_lent(const Sequencer& s, uint8_t v) {
    // With three voices taken, 6, 7 and 8 are lent. The zero test keeps a number of 9 or more from
    // passing as lent when nothing is.
    const uint16_t taken = s.voices_taken;
    return taken != 0 && v >= kVoices - taken;
}

void opl_write(Pc& pc, const FmDriver& fm, uint8_t reg, uint8_t value) {
    pc.out8(io::kFmIndex, reg);
    opl_wait(pc, fm, 1);
    pc.out8(io::kFmData, value);
    opl_wait(pc, fm, 4);
}

int16_t opl_init(Pc& pc, Sound& sound) {
    FmDriver& d = sound.fm;
    if (d.initialised) return 1;
    d.initialised = true;
    calibrate_wait_unit(pc, d);
    if (!chip_answers(pc, d)) return 0;
    opl_silence(pc, d);
    opl_write(pc, d, opl::kTest, 0x20);
    timer_install(pc, sound.timer);
    d.tick_handle = timer_add(pc, sound.timer, TimerClient::sequencer_tick, kTickStartPeriod);
    return 1;
}

void opl_shutdown(Pc& pc, Sound& sound) {
    FmDriver& d = sound.fm;
    // The tick goes before the chip is silenced, so that no sequencer event can raise a level
    // again afterwards.
    if (d.initialised) timer_remove(pc, sound.timer, d.tick_handle);
    timer_uninstall(pc, sound.timer);
    d.initialised = false;
    opl_silence(pc, d);
}

void opl_silence(Pc& pc, const FmDriver& fm) {
    opl_write(pc, fm, opl::kTest, 0x00);
    // Bit 5 lets the waveform registers take effect; the instruments' waveforms depend on it.
    opl_write(pc, fm, opl::kTest, 0x20);
    for (uint8_t op : kOperatorOffset) {
        opl_write(pc, fm, uint8_t(opl::kOpLevel + op), kFullAttenuation);
        opl_write(pc, fm, uint8_t(opl::kOpLevel + opl::kCarrier + op), kFullAttenuation);
    }
}

void voice_load_instrument(Pc& pc, Sound& sound, uint8_t v, std::span<const uint8_t> instrument) {
    if (v >= kVoices || instrument.size() < kInstrumentBytes) return;
    FmDriver& fm = sound.fm;
    const bool diverted = music_channel_acts(sound.sequencer) && voice_is_lent(sound.sequencer, v);
    VoiceRecord& voice = diverted ? fm.music_backup_table[v] : fm.voice_table[v];
    // The source may be the record itself (a voice moved to another place).
    std::array<uint8_t, 12> b = voice.instrument;
    std::copy_n(instrument.begin(), std::min(instrument.size(), b.size()), b.begin());
    voice.instrument = b;
    // A borrowed voice only has its record updated; the chip gets it when the effect gives the
    // voice back.
    if (diverted) return;
    const uint8_t op = kOperatorOffset[v];
    // The operators that sound start silent; their levels follow from the volume below.
    const bool both_sound = (b[10] & 1) != 0;
    opl_write(pc, fm, uint8_t(opl::kOpCharacter + op), b[0]);
    // With bit 0 of byte 10 clear, the first operator modulates the second, and its level is part
    // of the tone, not of the loudness.
    opl_write(pc, fm, uint8_t(opl::kOpLevel + op),
              both_sound ? uint8_t(b[1] | kFullAttenuation) : b[1]);
    opl_write(pc, fm, uint8_t(opl::kOpAttackDecay + op), b[2]);
    opl_write(pc, fm, uint8_t(opl::kOpSustainRelease + op), b[3]);
    opl_write(pc, fm, uint8_t(opl::kOpWaveform + op), b[4]);
    opl_write(pc, fm, uint8_t(opl::kOpCharacter + opl::kCarrier + op), b[5]);
    opl_write(pc, fm, uint8_t(opl::kOpLevel + opl::kCarrier + op),
              uint8_t(b[6] | kFullAttenuation));
    opl_write(pc, fm, uint8_t(opl::kOpAttackDecay + opl::kCarrier + op), b[7]);
    opl_write(pc, fm, uint8_t(opl::kOpSustainRelease + opl::kCarrier + op), b[8]);
    opl_write(pc, fm, opl::kTest, 0x20);
    opl_write(pc, fm, uint8_t(opl::kOpWaveform + opl::kCarrier + op), b[9]);
    opl_write(pc, fm, uint8_t(opl::kChFeedback + v), b[10]);
    voice.owner = sound.sequencer.current_channel;
    voice_set_volume(pc, sound, v, voice.volume);
}

void voice_set_volume(Pc& pc, Sound& sound, uint8_t v, uint16_t volume) {
    if (v >= kVoices) return;
    const Sequencer& s = sound.sequencer;
    if (s.music_on && s.current_channel >= kMusicChannel && voice_is_lent(s, v)) {
        sound.fm.music_backup_table[v].volume = volume;
        return;
    }
    VoiceRecord& voice = sound.fm.voice_table[v];
    voice.volume = volume;
    const uint8_t op = kOperatorOffset[v];
    opl_write(pc, sound.fm, uint8_t(opl::kOpLevel + opl::kCarrier + op),
              scaled_level(voice.instrument[6], voice.volume_factor, volume));
    if (voice.instrument[10] & 1)
        opl_write(pc, sound.fm, uint8_t(opl::kOpLevel + op),
                  scaled_level(voice.instrument[1], voice.volume_factor, volume));
}

void voice_set_volume_factor(Pc& pc, Sound& sound, uint8_t v, uint16_t factor) {
    if (v >= kVoices) return;
    const Sequencer& s = sound.sequencer;
    if (s.current_channel >= kMusicChannel && voice_is_lent(s, v)) {
        sound.fm.music_backup_table[v].volume_factor = factor;
        return;
    }
    VoiceRecord& voice = sound.fm.voice_table[v];
    voice.volume_factor = factor;
    voice_set_volume(pc, sound, v, voice.volume);
}

void voice_set_frequency(Pc& pc, FmDriver& fm, uint8_t v, uint16_t word) {
    if (v >= kVoices) return;
    fm.voice_table[v].frequency = word;
    {
        // The two pairs of one voice are never split by a timer callback.
        InterruptsOff off(pc);
        // Low byte first, so the note starts with its pitch complete: word 0x3244 sends 0x44, then
        // 0x32, which holds key-on, block 4 and the top F-number bits, 2.
        pc.out8(io::kFmIndex, uint8_t(opl::kChFrequencyLow + v));
        opl_wait(pc, fm, 1);
        pc.out8(io::kFmData, uint8_t(word));
        opl_wait(pc, fm, 3);
        pc.out8(io::kFmIndex, uint8_t(opl::kChKeyOnBlock + v));
        opl_wait(pc, fm, 1);
        pc.out8(io::kFmData, uint8_t(word >> 8));
    }
    opl_wait(pc, fm, 2);
}

void voice_key_off(Pc& pc, FmDriver& fm, uint8_t v) {
    if (v >= kVoices) return;
    VoiceRecord& voice = fm.voice_table[v];
    // Only the key-on bit goes, so the note's release keeps its pitch: 0x3244 becomes 0x1244.
    voice.frequency = uint16_t(voice.frequency & ~kKeyOn);
    pc.out8(io::kFmIndex, uint8_t(opl::kChKeyOnBlock + v));
    opl_wait(pc, fm, 1);
    pc.out8(io::kFmData, uint8_t(voice.frequency >> 8));
    opl_wait(pc, fm, 2);
}

}  // namespace zog
