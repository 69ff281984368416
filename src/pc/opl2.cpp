#include "pc/opl2.hpp"

#include <algorithm>
#include <bit>

#include "pc/opl2_tables.hpp"

namespace zog {

namespace {

constexpr std::array<uint8_t, 2> kTimerTickSamples = {4, 16};

// The drums' noise: a 23-bit register shifted left on every one of the chip's 72 clocks
// in a sample, its new bit the XOR of bits 22 and 8; the drums read bit 22 once a sample.
// The register is linear, so a sample's 72 steps are one matrix over GF(2), and any number
// of samples a product of its powers: kNoiseJump[k] holds 2^k samples' worth, a column a bit.
constexpr uint32_t kNoiseMask = 0x7FFFFF;
using NoiseMatrix = std::array<uint32_t, 23>;
constexpr uint32_t step_by(const NoiseMatrix& m, uint32_t v) {
    uint32_t out = 0;
    for (int b = 0; b < 23; ++b)
        if ((v >> b) & 1) out ^= m[size_t(b)];
    return out;
}
constexpr uint32_t clock_noise(uint32_t v, int clocks) {
    for (int i = 0; i < clocks; ++i) v = ((v << 1) | (((v >> 22) ^ (v >> 8)) & 1)) & kNoiseMask;
    return v;
}
constexpr NoiseMatrix noise_matrix(int clocks) {
    NoiseMatrix m{};
    for (int b = 0; b < 23; ++b) m[size_t(b)] = clock_noise(1u << b, clocks);
    return m;
}
// The snare reads the register 60 clocks before the hi-hat does (12 clocks later in the
// frame, a sample earlier in the mix).
constexpr NoiseMatrix kSnareToHiHat = noise_matrix(60);
static_assert(clock_noise(1, 522) == 0xDC192);
constexpr std::array<NoiseMatrix, 64> kNoiseJump = [] {
    std::array<NoiseMatrix, 64> jump{};
    jump[0] = noise_matrix(72);
    for (size_t k = 1; k < jump.size(); ++k)
        for (size_t b = 0; b < 23; ++b) jump[k][b] = step_by(jump[k - 1], jump[k - 1][b]);
    return jump;
}();
constexpr uint32_t step_noise(uint32_t n) {
    return step_by(kNoiseJump[0], n);
}

// Channel addressed by the low nibble of A0-AF, B0-BF and C0-CF; the unused addresses alias
// onto channels 0-2 as the chip's decoder does, and -1 means nothing answers.
constexpr std::array<int8_t, 16> kChannelOfAddress = {0, 1, 2, 3, 4,  5,  6, 7,
                                                      8, 0, 1, 2, -1, -1, 0, 1};

// Operator slot of a register offset 00-1F; offsets 06, 07, 0E, 0F and 16-1F are unused.
constexpr int slot_of_offset(uint8_t offset) {
    if ((offset & 7) >= 6 || offset >= 0x16) return -1;
    return (offset >> 3) * 6 + (offset & 7);
}

constexpr int modulator_slot(int ch) {
    return ch / 3 * 6 + ch % 3;
}
constexpr int carrier_slot(int ch) {
    return modulator_slot(ch) + 3;
}
constexpr int channel_of_slot(int slot) {
    return slot / 6 * 3 + slot % 3;
}

// By rate_lo, the values of t (as bits) on which a fast rate takes its larger step; they add
// 25, 50 or 75 % to the rate.
constexpr std::array<uint8_t, 4> kStepHiMask = {0b0000, 0b0001, 0b0101, 0b0111};

// Key scale level bits to env units per 0.75 dB step of the base: 0, 3, 1.5 and 6 dB/octave.
constexpr std::array<int32_t, 4> kKslScale = {0, 2, 1, 4};

// The log-sine ROM unfolded over a whole cycle for each waveform: the attenuation of the
// phase's |sin| in the low 12 bits and bit 15 for the ones' complement of the negative half.
// A muted part takes the largest attenuation, which the exponential ROM turns into 0.
constexpr uint16_t kNegative = 0x8000;
constexpr uint16_t kMuted = 4095;
constexpr std::array<std::array<uint16_t, 1024>, 4> kWaveTable = [] {
    std::array<std::array<uint16_t, 1024>, 4> table{};
    for (uint32_t phi = 0; phi < 1024; ++phi) {
        bool second_half = (phi & 0x200) != 0;
        bool falling_quarter = (phi & 0x100) != 0;
        uint16_t att = opl2::kLogSinRom[falling_quarter ? 255 - (phi & 0xFF) : phi & 0xFF];
        table[0][phi] = second_half ? uint16_t(att | kNegative) : att;
        table[1][phi] = second_half ? kMuted : att;
        table[2][phi] = att;
        table[3][phi] = falling_quarter ? kMuted : att;
    }
    return table;
}();

// The exponential ROM read backwards with its hidden leading one, doubled: the magnitude at
// an attenuation's low eight bits before the shift by its upper bits.
constexpr std::array<uint16_t, 256> kExpMagnitude = [] {
    std::array<uint16_t, 256> table{};
    for (size_t x = 0; x < 256; ++x) table[x] = uint16_t(2 * (1024 + opl2::kExpRom[255 - x]));
    return table;
}();

// The DAC takes a 10-bit mantissa with a 3-bit exponent: the sum is saturated to 16 bits and
// then loses its low bits, more of them the louder it is.
int16_t dac_output(int32_t sum) {
    int32_t v = std::clamp<int32_t>(sum, -32768, 32767);
    // The magnitude that the mantissa must hold; -512 fits as 511 does.
    uint32_t magnitude = uint32_t(v < 0 ? ~v : v);
    int shift = std::max(0, int(std::bit_width(magnitude)) - 9);
    return int16_t((v >> shift) * (1 << shift));
}

// 4 * R + key scale offset for a register rate R, or 0 when R is 0 and the level never moves.
// From 60 on every rate takes the same steps, so 63 stands for all of them.
constexpr uint8_t effective_rate(uint8_t reg_rate, uint8_t ks) {
    return reg_rate == 0 ? 0 : std::min<uint8_t>(63, uint8_t(reg_rate * 4 + ks));
}

// What the envelope generators see on one sample, from the chip's global EG counter.
struct EgClock {
    bool eg_sample;  // the counter advances every second sample
    uint8_t z;       // 1 + trailing zeros of the counter, 0 when its low 13 bits are 0
    uint8_t t;       // the counter's low two bits
};

// Envelope step (0, 1, 2 or 4 units) on this sample for an effective rate.
constexpr uint8_t step_size(uint8_t rate, const EgClock& clock) {
    if (rate == 0) return 0;
    uint8_t hi = std::min<uint8_t>(15, rate >> 2);
    uint8_t lo = rate & 3;
    bool stephi = ((kStepHiMask[lo] >> clock.t) & 1) != 0;
    switch (hi) {
        case 12:
            return clock.eg_sample || stephi ? 1 : 0;
        case 13:
            return stephi ? 2 : 1;
        case 14:
            return stephi ? 4 : 2;
        case 15:
            return 4;
        default: {
            if (!clock.eg_sample) return 0;
            int s = hi + clock.z;
            return s == 12 || (s == 13 && lo >= 2) || (s == 14 && (lo & 1)) ? 1 : 0;
        }
    }
}

// The step sizes of every effective rate for each clock the EG counter can show: on an EG
// sample z (0..13) and t, on an off sample t alone.
constexpr int kEgOffRow = 14 * 4;
constexpr std::array<std::array<uint8_t, 64>, kEgOffRow + 4> kStepTable = [] {
    std::array<std::array<uint8_t, 64>, kEgOffRow + 4> table{};
    for (size_t row = 0; row < table.size(); ++row) {
        bool eg_sample = int(row) < kEgOffRow;
        EgClock clock{eg_sample, uint8_t(eg_sample ? row / 4 : 0), uint8_t(row % 4)};
        for (uint8_t rate = 0; rate < 64; ++rate) table[row][rate] = step_size(rate, clock);
    }
    return table;
}();

}  // namespace

void Opl2::reset() {
    *this = Opl2{};
}

uint8_t Opl2::read_status() const {
    // Bits 2 and 1 are not driven by the chip and float high on the bus.
    uint8_t status = 0x06;
    if (timers_[0].flag) status |= 0x40;
    if (timers_[1].flag) status |= 0x20;
    if (timers_[0].flag || timers_[1].flag) status |= 0x80;
    return status;
}

void Opl2::write(uint8_t reg, uint8_t value) {
    switch (reg & 0xE0) {
        case 0x00:
            if (reg == 0x01) r01_ = value;
            if (reg == 0x02) timers_[0].preset = value;
            if (reg == 0x03) timers_[1].preset = value;
            if (reg == 0x04) write_timer_control(value);
            if (reg == 0x08) {
                r08_ = value;
                derive_all();
            }
            return;
        case 0x20:
        case 0x40:
        case 0x60:
        case 0x80:
        case 0xE0: {
            int slot = slot_of_offset(reg & 0x1F);
            if (slot >= 0) write_operator(slot, reg & 0xE0, value);
            return;
        }
        case 0xA0:
            if (reg == 0xBD) {
                rBD_ = value;
                // The drums may sound whenever rhythm mode is on: their channels stay awake.
                if (rhythm()) awake_ |= kRhythmChannels;
                derive_all();
                return;
            }
            [[fallthrough]];
        case 0xC0: {
            if (reg >= 0xD0) return;
            int ch = kChannelOfAddress[reg & 0x0F];
            if (ch >= 0) write_channel(ch, reg & 0xF0, value);
            return;
        }
        default:
            return;
    }
}

void Opl2::write_operator(int slot, uint8_t base, uint8_t value) {
    Operator& op = ops_[size_t(slot)];
    switch (base) {
        case 0x20:
            op.r20 = value;
            break;
        case 0x40:
            op.r40 = value;
            break;
        case 0x60:
            op.r60 = value;
            break;
        case 0x80:
            op.r80 = value;
            break;
        default:
            // Waveform writes are dropped while WSE is clear; the stored waveform stays.
            if (r01_ & 0x20) op.rE0 = value;
            return;
    }
    derive(op, channels_[size_t(channel_of_slot(slot))]);
}

void Opl2::write_channel(int ch, uint8_t base, uint8_t value) {
    Channel& c = channels_[size_t(ch)];
    switch (base) {
        case 0xA0:
            c.rA0 = value;
            break;
        case 0xB0:
            if (c.kon() && (value & 0x20) == 0) c.key_dropped = true;
            c.rB0 = value;
            awake_ |= 1u << ch;
            break;
        default:
            c.rC0 = value;
            return;
    }
    derive_channel(ch);
}

void Opl2::write_timer_control(uint8_t value) {
    if (value & 0x80) {
        // RST clears the flags (and so the IRQ) and ignores the other bits of this write.
        for (Timer& t : timers_) t.flag = false;
        return;
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        t.masked = (value & (i == 0 ? 0x40 : 0x20)) != 0;
        if (t.masked) t.flag = false;
        bool start = (value & (i == 0 ? 0x01 : 0x02)) != 0;
        if (start && !t.running) {
            t.count = t.preset;
            if (i == 0 && (r08_ & 0x80)) csm_pending_ = true;
        }
        if (!start) t.count = 0;
        t.running = start;
    }
}

bool Opl2::step_timers() {
    bool csm = csm_pending_;
    csm_pending_ = false;
    ++divider_;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (!t.running || divider_ % kTimerTickSamples[i] != 0) continue;
        if (++t.count != 0) continue;
        t.count = t.preset;
        if (!t.masked) t.flag = true;
        if (i == 0 && (r08_ & 0x80)) csm = true;
    }
    return csm;
}

void Opl2::advance_timers(size_t n) {
    for (size_t i = 0; i < n; ++i) step_timers();
}

void Opl2::generate(int16_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (awake_ == 0 && !csm_pending_ && !timers_[0].running && !timers_[1].running) {
            // Every channel sleeps and nothing can key one: silence, and only the counters move.
            std::fill(out + i, out + n, int16_t(0));
            rest(n - i);
            return;
        }
        out[i] = next_sample();
    }
}

void Opl2::rest(size_t n) {
    divider_ += uint32_t(n);
    // The EG counter advances on every second sample, starting with this one unless it is off.
    const size_t eg_samples = eg_off_sample_ ? n / 2 : (n + 1) / 2;
    if (eg_samples > 0) {
        const uint16_t low = uint16_t((eg_counter_ + eg_samples - 1) & 0x1FFF);
        eg_z_ = low == 0 ? 0 : uint8_t(1 + std::countr_zero(low));
        eg_t_ = low & 3;
        eg_counter_ = uint16_t(eg_counter_ + eg_samples);
    }
    if (n & 1) eg_off_sample_ = !eg_off_sample_;
    const bool vibrato_stepped = (vib_counter_ & 0x3FF) + n >= 0x400;
    vib_counter_ = uint16_t((vib_counter_ + n) & 0x1FFF);
    if (vibrato_stepped) derive_all();
    for (size_t k = 0; k < kNoiseJump.size(); ++k)
        if ((uint64_t(n) >> k) & 1) noise_ = step_by(kNoiseJump[k], noise_);
    const size_t am = am_sub_ + n;
    am_sub_ = uint8_t(am % 64);
    am_pos_ = uint8_t((am_pos_ + am / 64) % 210);
}

uint32_t Opl2::phase_increment(const Operator& op, const Channel& ch) const {
    uint32_t f = ch.fnum();
    if (op.vib()) {
        // Eight steps of F/128 (deep) or F/256 (shallow): 0, +h, +f, +h, 0, -h, -f, -h. A
        // negative offset is always smaller than F; a positive one may carry past 10 bits.
        int shift = (rBD_ & 0x40) ? 7 : 8;
        uint32_t big = f >> shift;
        uint32_t small = f >> (shift + 1);
        switch (vib_counter_ >> 10) {
            case 1:
            case 3:
                f += small;
                break;
            case 2:
                f += big;
                break;
            case 5:
            case 7:
                f -= small;
                break;
            case 6:
                f -= big;
                break;
            default:
                break;
        }
    }
    uint32_t shifted = (f << ch.block()) >> 1;
    return (shifted * opl2::kMultiplierX2[op.mult()]) >> 1;
}
void Opl2::derive(Operator& op, const Channel& ch) const {
    uint8_t note = (r08_ & 0x40) ? (ch.fnum() >> 8) & 1 : ch.fnum() >> 9;
    uint8_t ks = op.ksr() ? uint8_t(ch.block() * 2 + note) : uint8_t(ch.block() >> 1);
    op.attack_rate = effective_rate(op.ar(), ks);
    op.decay_rate = effective_rate(op.dr(), ks);
    op.release_rate = effective_rate(op.rr(), ks);
    op.sustain_level = op.sl() == 15 ? 31 : op.sl();
    int32_t atten = op.tl() * 4;
    if (op.ksl() != 0) {
        int32_t base = opl2::kKeyScaleRom[ch.fnum() >> 6] - 8 * (8 - ch.block());
        atten += std::max<int32_t>(0, base) * kKslScale[op.ksl()];
    }
    op.fixed_atten = uint16_t(atten);
    op.am_mask = op.am() ? 0xFF : 0x00;
    op.inc = phase_increment(op, ch);
}

void Opl2::derive_channel(int ch) {
    derive(ops_[size_t(modulator_slot(ch))], channels_[size_t(ch)]);
    derive(ops_[size_t(carrier_slot(ch))], channels_[size_t(ch)]);
}

void Opl2::derive_all() {
    for (int ch = 0; ch < kChannels; ++ch) derive_channel(ch);
}

void Opl2::advance_operator(Operator& op, bool key, const uint8_t* steps) {
    if (key && op.state == EgState::kRelease) {
        // Key-on: attack from the current level, phase from 0 on the next sample.
        op.state = EgState::kAttack;
        if (op.attack_rate >= 60) op.level = 0;
        op.phase = op.inc & 0x7FFFF;
        return;
    }
    if (op.resting()) {
        // The level stays at 511 whatever the state; only the way back to release counts.
        if (!key) op.state = EgState::kRelease;
        return;
    }
    op.phase = (op.phase + op.inc) & 0x7FFFF;
    if (!key) op.state = EgState::kRelease;

    int level = op.level;
    switch (op.state) {
        case EgState::kAttack:
            if (level == 0) {
                op.state = EgState::kDecay;
            } else if (op.attack_rate < 60) {
                // Each step takes 1/8, 1/4 or 1/2 of what is left, rounded up: the attack
                // approaches full level exponentially. Raised to rate 15 mid-attack, it stalls.
                switch (steps[op.attack_rate]) {
                    case 1:
                        level -= (level + 8) >> 3;
                        break;
                    case 2:
                        level -= (level + 4) >> 2;
                        break;
                    case 4:
                        level -= (level + 2) >> 1;
                        break;
                    default:
                        break;
                }
            }
            break;
        case EgState::kDecay:
            // An equality test: a sustain level that the decay has already passed is never met.
            if (level >> 4 == op.sustain_level) {
                op.state = EgState::kSustain;
            } else {
                level += steps[op.decay_rate];
            }
            break;
        case EgState::kSustain:
            if (!op.sustained()) level += steps[op.release_rate];
            break;
        case EgState::kRelease:
            level += steps[op.release_rate];
            break;
    }
    // Outside the attack, 504 and quieter is forced to silence.
    if (level >= 504 && op.state != EgState::kAttack) level = 511;
    op.level = uint16_t(level);
}

int16_t Opl2::output_at(const Operator& op, uint32_t phi, int32_t am_units) {
    int32_t atten = std::min<int32_t>(511, op.level + op.fixed_atten + (am_units & op.am_mask));
    phi &= 1023;
    uint16_t wave = kWaveTable[op.ws()][phi];
    int32_t a = std::min<int32_t>(4095, (wave & kMuted) + atten * 8);
    int32_t m = kExpMagnitude[size_t(a & 0xFF)] >> (a >> 8);
    // The sine's negative half is the ones' complement of its magnitude.
    return int16_t((wave & kNegative) ? ~m : m);
}

int16_t Opl2::next_sample() {
    bool csm = step_timers();
    const uint8_t* steps =
        kStepTable[size_t(eg_off_sample_ ? kEgOffRow + eg_t_ : eg_z_ * 4 + eg_t_)].data();
    int32_t tremolo = am_pos_ < 105 ? am_pos_ : 210 - am_pos_;
    int32_t am_units = (rBD_ & 0x80) ? tremolo >> 2 : tremolo >> 4;

    int32_t sum = 0;
    // The CSM pulse keys sleeping channels too.
    if (csm) awake_ = kAllChannels;
    const uint32_t melodic = rhythm() ? awake_ & ~kRhythmChannels : awake_;
    for (uint32_t awake = melodic; awake != 0; awake &= awake - 1) {
        int c = std::countr_zero(awake);
        Channel& ch = channels_[size_t(c)];
        Operator& mod = ops_[size_t(modulator_slot(c))];
        Operator& car = ops_[size_t(carrier_slot(c))];

        // The carrier hears the modulator of the previous sample, in both connections.
        int16_t late_mod = ch.mod_out[0];
        int16_t car_out =
            car.resting() ? 0 : operator_output(car, ch.additive() ? 0 : late_mod, am_units);
        int32_t feedback = 0;
        if (ch.fb() != 0) feedback = (ch.mod_out[0] + ch.mod_out[1]) >> (9 - ch.fb());
        ch.mod_out[1] = ch.mod_out[0];
        ch.mod_out[0] = mod.resting() ? 0 : operator_output(mod, feedback, am_units);
        sum += car_out;
        if (ch.additive()) sum += late_mod;

        bool key = (ch.kon() && !ch.key_dropped) || csm;
        ch.key_dropped = false;
        advance_operator(mod, key, steps);
        advance_operator(car, key, steps);
        // Both operators at rest, no feedback left, and no key-on to come but through a key-on
        // register write or the CSM pulse: the channel adds nothing until then.
        const bool no_key_on_due =
            key ? mod.state != EgState::kRelease && car.state != EgState::kRelease : !ch.kon();
        if (no_key_on_due && mod.resting() && car.resting() && ch.mod_out[0] == 0 &&
            ch.mod_out[1] == 0)
            awake_ &= ~(1u << c);
    }

    if (rhythm()) sum += rhythm_sample(csm, steps, am_units);
    noise_ = step_noise(noise_);

    if (!eg_off_sample_) {
        // Each EG sample works with what the counter showed on the one before.
        uint16_t low = eg_counter_ & 0x1FFF;
        eg_z_ = low == 0 ? 0 : uint8_t(1 + std::countr_zero(low));
        eg_t_ = low & 3;
        ++eg_counter_;
    }
    eg_off_sample_ = !eg_off_sample_;
    vib_counter_ = (vib_counter_ + 1) & 0x1FFF;
    if ((vib_counter_ & 0x3FF) == 0) derive_all();
    if (++am_sub_ == 64) {
        am_sub_ = 0;
        am_pos_ = am_pos_ == 209 ? 0 : uint8_t(am_pos_ + 1);
    }
    return dac_output(sum);
}

int32_t Opl2::rhythm_sample(bool csm, const uint8_t* steps, int32_t am_units) {
    Channel& c6 = channels_[6];
    Channel& c7 = channels_[7];
    Channel& c8 = channels_[8];
    Operator& bd_mod = ops_[12];
    Operator& hh = ops_[13];
    Operator& tom = ops_[14];
    Operator& bd = ops_[15];
    Operator& sd = ops_[16];
    Operator& cy = ops_[17];

    // The bass drum is channel 6 played as a melodic channel, its carrier alone mixed.
    int32_t sum =
        bd.resting() ? 0 : operator_output(bd, c6.additive() ? 0 : c6.mod_out[0], am_units);
    int32_t feedback = 0;
    if (c6.fb() != 0) feedback = (c6.mod_out[0] + c6.mod_out[1]) >> (9 - c6.fb());
    c6.mod_out[1] = c6.mod_out[0];
    c6.mod_out[0] = bd_mod.resting() ? 0 : operator_output(bd_mod, feedback, am_units);

    // The hi-hat, snare and cymbal take their phases from bits of the hi-hat's and the
    // cymbal's own phases and from the noise; the tom sounds its own phase, unmodulated.
    const uint32_t h = hh.phase >> 9;
    const uint32_t y = cy.phase >> 9;
    const uint32_t r = (((h >> 2) ^ (h >> 7)) | ((h >> 3) ^ (y >> 5)) | ((y >> 3) ^ (y >> 5))) & 1;
    const uint32_t sd_nz = (noise_ >> 22) & 1;
    const uint32_t nz = (step_by(kSnareToHiHat, noise_) >> 22) & 1;
    // The snare reads the hi-hat's phase as it was two samples before.
    const uint32_t h8 = (hh_phase_[1] >> 17) & 1;
    hh_phase_[1] = hh_phase_[0];
    hh_phase_[0] = hh.phase;
    if (!hh.resting()) sum += output_at(hh, 512 * r + ((r ^ nz) ? 208 : 52), am_units);
    if (!sd.resting()) sum += output_at(sd, 512 * h8 + 256 * (h8 ^ sd_nz), am_units);
    if (!tom.resting()) sum += operator_output(tom, 0, am_units);
    if (!cy.resting()) sum += output_at(cy, 512 * r + 256, am_units);

    // The drums' key bits join the channels' own.
    auto channel_key = [csm](Channel& ch) {
        const bool key = (ch.kon() && !ch.key_dropped) || csm;
        ch.key_dropped = false;
        return key;
    };
    const bool k6 = channel_key(c6), k7 = channel_key(c7), k8 = channel_key(c8);
    advance_operator(bd_mod, k6 || (rBD_ & 0x10), steps);
    advance_operator(bd, k6 || (rBD_ & 0x10), steps);
    advance_operator(hh, k7 || (rBD_ & 0x01), steps);
    advance_operator(sd, k7 || (rBD_ & 0x08), steps);
    advance_operator(tom, k8 || (rBD_ & 0x04), steps);
    advance_operator(cy, k8 || (rBD_ & 0x02), steps);
    // The hi-hat's and the cymbal's phases count even while they are silent: the other
    // drums read them.
    for (Operator* op : {&hh, &cy})
        if (op->resting()) op->phase = (op->phase + op->inc) & 0x7FFFF;
    // Every drum counts twice in the mix.
    return 2 * sum;
}

}  // namespace zog
