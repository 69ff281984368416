#pragma once
// The Yamaha YM3812 (OPL2) FM synthesiser on the AdLib ports: nine two-operator channels,
// two timers with their status bits, one mono output at the chip's own sample rate.
//   port 0x388  write: register index; read: status (b7 IRQ, b6 timer 1, b5 timer 2, b2-1
//               float high on the bus)
//   port 0x389  write: data to the register last indexed
// The chip keeps no clock of its own: its owner tells it how many samples passed. Rhythm
// mode (BD b5 with the drums' key bits b4-0) turns channels 6-8 into five drums; the LSI
// test bits of register 01 are stored but not acted on.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zog {

class Opl2 {
  public:
    static constexpr uint32_t kSampleRate = 49716;  // 3,579,545 Hz / 72, mono
    static constexpr int kChannels = 9;
    static constexpr int kOperators = 18;

    void reset();
    void write_index(uint8_t index) { index_ = index; }
    void write_data(uint8_t value) { write(index_, value); }
    void write(uint8_t reg, uint8_t value);
    uint8_t read_status() const;

    // Renders n samples (16-bit signed, mono, at kSampleRate) and advances the timers by the
    // same time. No heap allocation.
    void generate(int16_t* out, size_t n);
    // Advances the timers by n samples' worth without producing output.
    void advance_timers(size_t n);

  private:
    friend struct StateFields;  // a saved state's reader and writer
    enum class EgState : uint8_t { kAttack, kDecay, kSustain, kRelease };

    // One operator slot and the registers that belong to it.
    //   20+op  b7 AM  b6 VIB  b5 EGT (1 = sustained)  b4 KSR  b3-0 MULT
    //   40+op  b7-6 KSL  b5-0 TL (0.75 dB steps)
    //   60+op  b7-4 AR  b3-0 DR
    //   80+op  b7-4 SL  b3-0 RR
    //   E0+op  b1-0 WS (taken only while register 01 b5 is set)
    struct Operator {
        uint8_t r20 = 0, r40 = 0, r60 = 0, r80 = 0, rE0 = 0;
        bool am() const { return (r20 & 0x80) != 0; }
        bool vib() const { return (r20 & 0x40) != 0; }
        bool sustained() const { return (r20 & 0x20) != 0; }
        bool ksr() const { return (r20 & 0x10) != 0; }
        uint8_t mult() const { return r20 & 0x0F; }
        uint8_t ksl() const { return r40 >> 6; }
        uint8_t tl() const { return r40 & 0x3F; }
        uint8_t ar() const { return r60 >> 4; }
        uint8_t dr() const { return r60 & 0x0F; }
        uint8_t sl() const { return r80 >> 4; }
        uint8_t rr() const { return r80 & 0x0F; }
        uint8_t ws() const { return rE0 & 0x03; }

        uint32_t phase = 0;    // 19-bit accumulator; the top 10 bits are the phase
        uint16_t level = 511;  // envelope attenuation, 0.1875 dB units, 511 = silent
        EgState state = EgState::kRelease;

        // Derived from the registers when they are written, not on every sample.
        uint32_t inc = 0;          // phase increment, at the vibrato step of the moment
        uint16_t fixed_atten = 0;  // 4 * TL + key scale level, env units
        uint8_t am_mask = 0;       // 0xFF when the tremolo applies, else 0
        uint8_t attack_rate = 0;   // 4 * R + key scale rate (at most 63) for each register
        uint8_t decay_rate = 0;    // rate R, 0 when R is 0
        uint8_t release_rate = 0;
        uint8_t sustain_level = 0;  // the level's top five bits at which the decay stops

        // At full attenuation outside the attack the operator adds nothing to the mix and
        // only a key-on can change that, so its phase and envelope need not be stepped.
        bool resting() const { return level == 511 && state != EgState::kAttack; }
    };

    // One channel and its registers.
    //   A0+ch  F-number b7-0
    //   B0+ch  b5 KON  b4-2 BLOCK  b1-0 F-number b9-8
    //   C0+ch  b3-1 FB  b0 CON (1 = both operators sound)
    struct Channel {
        uint8_t rA0 = 0, rB0 = 0, rC0 = 0;
        uint16_t fnum() const { return uint16_t((rB0 & 0x03) << 8 | rA0); }
        uint8_t block() const { return (rB0 >> 2) & 0x07; }
        bool kon() const { return (rB0 & 0x20) != 0; }
        uint8_t fb() const { return (rC0 >> 1) & 0x07; }
        bool additive() const { return (rC0 & 0x01) != 0; }

        // KON was cleared since the last sample. A real bus spaces writes at least one sample
        // apart, so a key-off followed at once by a key-on still re-strikes the note.
        bool key_dropped = false;
        // The modulator's outputs of the last two samples, newest first.
        std::array<int16_t, 2> mod_out{};
    };

    // Timer 1 (register 02) ticks every 4 samples, timer 2 (register 03) every 16.
    struct Timer {
        uint8_t preset = 0;
        uint8_t count = 0;
        bool running = false;
        bool masked = false;
        bool flag = false;
    };

    int16_t next_sample();
    // n samples of a chip whose channels all sleep: the counters' steps, all at once.
    void rest(size_t n);
    // Steps the timers by one sample; true when timer 1 loaded and CSM keys every operator.
    bool step_timers();
    void write_timer_control(uint8_t value);
    void write_operator(int slot, uint8_t base, uint8_t value);
    void write_channel(int ch, uint8_t base, uint8_t value);

    static int16_t operator_output(const Operator& op, int32_t modulation, int32_t am_units) {
        return output_at(op, (op.phase >> 9) + uint32_t(modulation), am_units);
    }
    // The operator's output at phase `phi` (taken modulo 1024).
    static int16_t output_at(const Operator& op, uint32_t phi, int32_t am_units);
    // Channels 6-8 in rhythm mode: the five drums' sum, doubled as the chip mixes them.
    int32_t rhythm_sample(bool csm, const uint8_t* steps, int32_t am_units);
    bool rhythm() const { return (rBD_ & 0x20) != 0; }
    // `steps`: the envelope step of this sample by effective rate.
    static void advance_operator(Operator& op, bool key, const uint8_t* steps);
    // Recomputes what an operator derives from its own and its channel's registers.
    void derive(Operator& op, const Channel& ch) const;
    void derive_channel(int ch);
    void derive_all();
    uint32_t phase_increment(const Operator& op, const Channel& ch) const;

    std::array<Operator, kOperators> ops_{};
    std::array<Channel, kChannels> channels_{};
    static constexpr uint32_t kAllChannels = (1u << kChannels) - 1;
    static constexpr uint32_t kRhythmChannels = 0x1C0;  // 6, 7 and 8
    static constexpr uint32_t kNoiseAtReset = 0xDC192;
    uint32_t awake_ = kAllChannels;  // by channel: may sound or be keyed on
    std::array<Timer, 2> timers_{};
    uint8_t index_ = 0;
    uint8_t r01_ = 0;           // b5 WSE
    uint8_t r08_ = 0;           // b7 CSM  b6 NTS
    uint8_t rBD_ = 0;           // b7 DAM (tremolo depth)  b6 DVB (vibrato depth)  b5-0 rhythm
    bool csm_pending_ = false;  // a timer 1 start edge keys every operator on the next sample

    uint32_t divider_ = 0;  // free-running sample count behind the timer ticks
    bool eg_off_sample_ = false;
    uint16_t eg_counter_ = 0;  // only its low 13 bits matter
    uint8_t eg_z_ = 0, eg_t_ = 0;
    uint16_t vib_counter_ = 0;            // 13 bits: the vibrato step is its top three
    uint8_t am_sub_ = 0;                  // samples into the current tremolo step, 0..63
    uint8_t am_pos_ = 0;                  // tremolo triangle position, 0..209
    std::array<uint32_t, 2> hh_phase_{};  // the hi-hat's phase on the last two samples
    // The drums' 23-bit noise register, never all zeros; at reset as the die model has it
    // when it leaves reset (522 clocks on from a lone 1).
    uint32_t noise_ = kNoiseAtReset;
};

}  // namespace zog
