/*
 * Checks an FM chip by writing its registers and measuring what comes back, as samples or as the
 * status byte, and its ROM tables against closed formulas. A chip runs on between calls: each
 * render continues from the phase, envelope and timer state the last one left, so the order of
 * writes and renders is part of each test. Time is counted in samples, and small helpers turn
 * samples into pitch, level or distortion. The one-voice fixture keeps the modulator at exact
 * zero, so that the carrier is measured alone.
 */
#include "pc/opl2.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "pc/opl2_tables.hpp"

namespace zog {
namespace {

constexpr double kRate = Opl2::kSampleRate;

// Operators are laid out in groups of three channels, 8 addresses apart: channel 4 gives 1 + 8 =
// 9. The carrier of the same channel is 3 higher.
uint8_t modulator_offset(int ch) {
    return uint8_t(ch % 3 + 8 * (ch / 3));
}

// Advances the chip by n samples, so a call made just to pass time may drop the result.
std::vector<int16_t> render(Opl2& chip, size_t n) {
    std::vector<int16_t> out(n);
    chip.generate(out.data(), n);
    return out;
}

// Frequency from the first to the last rising zero crossing, interpolated between samples.
double measured_frequency(const std::vector<int16_t>& x, size_t begin, size_t end) {
    // A crossing time is never negative, so -1 can mark that none has been found yet.
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            // A straight line between the two samples: -3 followed by 1 puts the crossing 3/4 of
            // the way. The divisor is positive because the signal rises here.
            double t = double(i - 1) + double(-x[i - 1]) / double(x[i] - x[i - 1]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods. With fewer than two there is no period to measure, and
    // the 0.0 keeps the division by zero away.
    return crossings < 2 ? 0.0 : (crossings - 1) * kRate / (last - first);
}

// Amplitude of the component at `freq` over whole samples [begin, begin + n).
double tone_amplitude(const std::vector<int16_t>& x, size_t begin, size_t n, double freq) {
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
        double w = 2 * std::numbers::pi * freq * double(i) / kRate;
        re += x[begin + i] * std::cos(w);
        im += x[begin + i] * std::sin(w);
    }
    // Exact when n holds whole cycles, because other harmonics then cancel out of both sums. The
    // callers' 8192 samples are 8 cycles of a 1024-sample tone.
    return 2 * std::hypot(re, im) / double(n);
}

double rms(const std::vector<int16_t>& x, size_t begin, size_t n) {
    double sum = 0;
    for (size_t i = begin; i < begin + n; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(n));
}

int peak(const std::vector<int16_t>& x, size_t begin, size_t end) {
    int p = 0;
    for (size_t i = begin; i < end; ++i) p = std::max(p, std::abs(int(x[i])));
    return p;
}

double db(double ratio) {
    // For amplitudes, so a factor of 2 is about 6 dB. A ratio of 0 gives minus infinity, which
    // fails a closeness check.
    return 20 * std::log10(ratio);
}

// The documented rate: 2^(15 - rate_hi) / (4 + rate_lo) samples per envelope step.
double samples_per_step(int reg_rate, int ks) {
    // Register rate 8 with key scaling 3 gives 35, so rate_hi is 8, rate_lo is 3, and a step takes
    // 2^7 / 7 = 18.3 samples.
    int rate = 4 * reg_rate + ks;
    return std::ldexp(1.0, 15 - std::min(15, rate / 4)) / (4 + rate % 4);
}

// ---------------------------------------------------------------------------------------
// Tables

TEST(Opl2Tables, RomsFollowTheirClosedFormsAndEndValues) {
    for (int x = 0; x < 256; ++x) {
        // The half added to x samples the middle of each step, so the sine is never 0 and the
        // logarithm stays finite.
        double logsin = -std::log2(std::sin((x + 0.5) * std::numbers::pi / 512)) * 256;
        EXPECT_EQ(opl2::kLogSinRom[size_t(x)], std::lround(logsin)) << x;
        // The table holds the part above 1 of a power of two, in 1/1024.
        EXPECT_EQ(opl2::kExpRom[size_t(x)], std::lround((std::exp2(x / 256.0) - 1) * 1024)) << x;
    }
    EXPECT_EQ(opl2::kLogSinRom[0], 2137);
    for (size_t x = 248; x < 256; ++x) EXPECT_EQ(opl2::kLogSinRom[x], 0);
    EXPECT_EQ(opl2::kExpRom[0], 0);
    EXPECT_EQ(opl2::kExpRom[255], 1018);
}

// ---------------------------------------------------------------------------------------
// Timers and status

TEST(Opl2Timers, ResetChipReadsIdleWithTheFloatingBits) {
    Opl2 chip;
    EXPECT_EQ(chip.read_status(), 0x06);
    chip.write(0x02, 0xFF);
    chip.write(0x04, 0x01);
    // With preset 0xFF one tick of 4 samples overflows the timer; 8 samples cover that at any
    // phase of the divider.
    chip.advance_timers(8);
    ASSERT_EQ(chip.read_status(), 0xC6);
    chip.reset();
    EXPECT_EQ(chip.read_status(), 0x06);
    chip.advance_timers(2048);
    EXPECT_EQ(chip.read_status(), 0x06) << "reset stops the timers";
}

// The AdLib detection, through the ports, for each phase of the free-running tick divider.
TEST(Opl2Timers, DetectionSequenceFindsTheChip) {
    // A timer 1 tick is 4 samples long, so delays of 0 to 3 cover each phase.
    for (size_t predelay = 0; predelay < 4; ++predelay) {
        SCOPED_TRACE(predelay);
        Opl2 chip;
        chip.advance_timers(predelay);
        auto write = [&chip](uint8_t reg, uint8_t value) {
            chip.write_index(reg);
            chip.write_data(value);
        };
        // 0x60 masks both timers and 0x80 then clears their flags, which leaves the idle status
        // whatever happened before.
        write(0x04, 0x60);
        write(0x04, 0x80);
        EXPECT_EQ(chip.read_status() & 0xE0, 0x00);
        EXPECT_EQ(chip.read_status(), 0x06);
        write(0x02, 0xFF);
        // Starts timer 1 and keeps timer 2 masked, so the status can come from timer 1 alone.
        write(0x04, 0x21);
        size_t waited = 0;
        // The limit of 100 stops the loop if the flag never comes, and the upper bound below then
        // fails.
        while (chip.read_status() == 0x06 && waited < 100) {
            chip.advance_timers(1);
            ++waited;
        }
        EXPECT_GE(waited, 1u);
        EXPECT_LE(waited, 4u) << "one 80 us tick";
        EXPECT_EQ(chip.read_status(), 0xC6);
        EXPECT_EQ(chip.read_status(), 0xC6) << "reading does not clear";
        write(0x04, 0x60);
        EXPECT_EQ(chip.read_status(), 0x06) << "masking clears the flags";
        write(0x04, 0x80);
        EXPECT_EQ(chip.read_status(), 0x06);
    }
}

struct TimerCase {
    // 0 or 1, added to register 0x02 to reach the timer's preset.
    int timer;
    uint8_t preset;
    size_t tick_samples;
};

class Opl2TimerPeriod : public ::testing::TestWithParam<TimerCase> {};

// Samples until the flag is set, resetting it first.
size_t samples_to_flag(Opl2& chip, uint8_t flag_bit, bool by_generate) {
    // Clears the flags but leaves the timers counting, so consecutive calls measure from one
    // overflow to the next. The result is 0 if no flag appears in 99999 samples; the longest
    // period in use is 256 * 16 = 4096.
    chip.write(0x04, 0x80);
    std::array<int16_t, 1> sample;
    for (size_t n = 1; n < 100000; ++n) {
        if (by_generate) {
            chip.generate(sample.data(), 1);
        } else {
            chip.advance_timers(1);
        }
        if (chip.read_status() & flag_bit) return n;
    }
    return 0;
}

TEST_P(Opl2TimerPeriod, OverflowsEvery256MinusPresetTicksAndReloads) {
    const TimerCase& c = GetParam();
    // Timers must advance alike whether samples are rendered or merely skipped.
    for (bool by_generate : {false, true}) {
        SCOPED_TRACE(by_generate ? "generate" : "advance_timers");
        Opl2 chip;
        uint8_t flag_bit = c.timer == 0 ? 0x40 : 0x20;
        chip.write(uint8_t(0x02 + c.timer), c.preset);
        chip.write(0x04, c.timer == 0 ? 0x01 : 0x02);
        size_t period = (256u - c.preset) * c.tick_samples;
        size_t first = samples_to_flag(chip, flag_bit, by_generate);
        // The tick divider runs freely, so the first tick may be cut short by less than its
        // length. Preset 200 has a period of 56 * 4 = 224, and the first overflow comes after 221
        // to 224 samples.
        EXPECT_GT(first, period - c.tick_samples);
        EXPECT_LE(first, period);
        EXPECT_EQ(chip.read_status(), 0x86 | flag_bit);
        for (int repeat = 0; repeat < 3; ++repeat) {
            // From one overflow to the next there is no partial tick, so the period must be exact.
            EXPECT_EQ(samples_to_flag(chip, flag_bit, by_generate), period);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2TimerPeriod,
                         ::testing::Values(TimerCase{0, 0xFF, 4}, TimerCase{0, 200, 4},
                                           TimerCase{0, 0x00, 4}, TimerCase{1, 0xFF, 16},
                                           TimerCase{1, 250, 16}, TimerCase{1, 0x00, 16}));

TEST(Opl2Timers, MaskHoldsTheFlagClearWhileTheTimerRuns) {
    Opl2 chip;
    chip.write(0x02, 0xF0);  // 16 ticks, 64 samples
    chip.write(0x04, 0x41);
    // Enough for 15 overflows of 64 samples, none of which may leave a flag behind.
    chip.advance_timers(1000);
    EXPECT_EQ(chip.read_status(), 0x06);
    chip.write(0x04, 0x01);  // unmask: still counting, no restart
    // A whole period, so one overflow falls inside it wherever the count stands.
    chip.advance_timers(64);
    EXPECT_EQ(chip.read_status(), 0xC6);
}

TEST(Opl2Timers, ResetBitClearsFlagsAndIgnoresTheOtherBits) {
    Opl2 chip;
    chip.write(0x02, 0xF0);
    chip.write(0x03, 0xFC);
    chip.write(0x04, 0x03);
    // Both periods are 64 samples: 16 ticks of 4 for timer 1 and 4 ticks of 16 for timer 2.
    chip.advance_timers(64);
    ASSERT_EQ(chip.read_status(), 0xE6);
    chip.write(0x04, 0xE0);  // RST with both mask bits: the masks are not taken
    EXPECT_EQ(chip.read_status(), 0x06);
    chip.advance_timers(64);
    // Had the 0xE0 write been taken as masks and stopped timers, this status would still be idle.
    EXPECT_EQ(chip.read_status(), 0xE6) << "both still run and unmasked";
}

TEST(Opl2Timers, StoppedTimerHoldsAndANewPresetWaitsForTheNextLoad) {
    Opl2 chip;
    chip.write(0x02, 0xF0);
    chip.write(0x04, 0x01);
    chip.write(0x02, 0x00);  // not loaded until the next overflow
    // The first overflow still follows the old preset 0xF0, at most 64 samples away. Its reload
    // takes the new preset 0, which makes the next period 256 * 4 = 1024.
    size_t first = samples_to_flag(chip, 0x40, false);
    EXPECT_GT(first, 60u);
    EXPECT_LE(first, 64u);
    EXPECT_EQ(samples_to_flag(chip, 0x40, false), 1024u);
    // Stops the timer before its flag is cleared, so four further periods must leave the status
    // idle.
    chip.write(0x04, 0x00);
    chip.write(0x04, 0x80);
    chip.advance_timers(4096);
    EXPECT_EQ(chip.read_status(), 0x06);
}

// ---------------------------------------------------------------------------------------
// One voice: channel 0 with a silent modulator (attack rate 0 and the half-sine, so it puts
// out exact zeros) and the carrier under test.

class Opl2Voice : public ::testing::Test {
  protected:
    // The enable bit in register 0x01 must come first, since the waveform write to 0xE0 is dropped
    // without it. Connection stays at 0, so the zero output of the modulator leaves the carrier's
    // phase alone.
    void SetUp() override {
        chip.write(0x01, 0x20);
        chip.write(0x60, 0x00);
        chip.write(0xE0, 0x01);
    }
    void carrier(uint8_t r20, uint8_t r40, uint8_t r60, uint8_t r80, uint8_t ws = 0) {
        chip.write(0x23, r20);
        chip.write(0x43, r40);
        chip.write(0x63, r60);
        chip.write(0x83, r80);
        // Takes effect because SetUp has set the waveform enable bit.
        chip.write(0xE3, ws);
    }
    void key(uint16_t fnum, uint8_t block, bool on) {
        // The low byte goes first, so the key bit in the second write strikes with the full F
        // number in place.
        chip.write(0xA0, uint8_t(fnum));
        // Shifts bind tighter than the bars: F 512, block 6, key on gives 0x20 | 0x18 | 0x02 =
        // 0x3A.
        chip.write(0xB0, uint8_t((on ? 0x20 : 0) | block << 2 | fnum >> 8));
    }
    // F 512, block 6, x8: the phase moves a quarter cycle a sample, so every second sample
    // sits on a crest or trough and shows the attenuation exactly.
    void probe_key(bool on) { key(512, 6, on); }
    static constexpr uint8_t kProbeMult = 0x08;
    // Envelope amplitude from a probe render at sample n: the crest or trough beside it.
    static int envelope(const std::vector<int16_t>& x, size_t n) {
        // Of two neighbouring probe samples one is near zero and the other an extreme, so the
        // larger magnitude is the envelope.
        return std::max(std::abs(int(x[n])), std::abs(int(x[n + 1])));
    }

    Opl2 chip;
};

struct PitchCase {
    uint16_t fnum;
    uint8_t block;
    uint8_t mult;
};

// WithParamInterface adds the case to the existing fixture, whose SetUp still runs before each
// one.
class Opl2Pitch : public Opl2Voice, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Opl2Pitch, SineFollowsFnumBlockAndMultiple) {
    // The multiple does not simply follow the register: 0 halves the pitch, 11 gives 10, 13 gives
    // 12 and 14 gives 15.
    constexpr std::array<double, 16> kMultiple = {0.5, 1, 2,  3,  4,  5,  6,  7,
                                                  8,   9, 10, 10, 12, 12, 15, 15};
    const PitchCase& c = GetParam();
    carrier(c.mult, 0x00, 0xF0, 0x00);
    key(c.fnum, c.block, true);
    auto x = render(chip, 49716);
    // The phase wraps at 2^20. F 580, block 4, x1 gives 580 * 16 * 49716 / 1048576 = 440 Hz.
    double expected = c.fnum * std::ldexp(1.0, c.block) * kMultiple[c.mult] * kRate / (1 << 20);
    EXPECT_NEAR(measured_frequency(x, 0, x.size()), expected, expected * 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Pitch,
                         ::testing::Values(PitchCase{580, 4, 1},    // A4, 440 Hz
                                           PitchCase{0x198, 4, 1},  // 309.5 Hz
                                           PitchCase{580, 1, 1}, PitchCase{580, 7, 1},
                                           PitchCase{580, 4, 0},  // x1/2
                                           PitchCase{345, 3, 3}, PitchCase{1023, 2, 11},
                                           PitchCase{700, 0, 13}, PitchCase{300, 2, 15}));

TEST_F(Opl2Voice, FullLevelSineSpansTheDacRange) {
    carrier(0x01, 0x00, 0xF0, 0x00);
    key(580, 4, true);
    auto x = render(chip, 4000);
    // 4084 at the crest, -4085 in the trough, truncated to the DAC's 10-bit mantissa.
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 4080);
    EXPECT_EQ(*std::min_element(x.begin(), x.end()), -4088);
}

TEST_F(Opl2Voice, TotalLevelAttenuatesInThreeQuarterDecibelSteps) {
    carrier(kProbeMult, 0x00, 0xF0, 0x00);
    probe_key(true);
    // Starts at sample 8 to leave the key-on out. This level is the reference for the ratios
    // below.
    int full = peak(render(chip, 64), 8, 64);
    for (uint8_t tl : {1, 4, 8, 16, 32, 48, 63}) {
        SCOPED_TRACE(int(tl));
        chip.write(0x43, tl);
        // The same note sounds on, so the level register is what changed since the reference.
        int level = peak(render(chip, 64), 8, 64);
        // The DAC keeps 10 significant bits; the exp table rounds to 1/1024.
        double tolerance = tl >= 48 ? 0.5 : 0.1;
        EXPECT_NEAR(db(double(level) / full), -0.75 * tl, tolerance);
    }
}

struct KslCase {
    uint8_t ksl;
    uint16_t fnum;
    uint8_t block;
    uint8_t mult;
    double expected_db;
};

class Opl2KeyScaleLevel : public Opl2Voice, public ::testing::WithParamInterface<KslCase> {};

TEST_P(Opl2KeyScaleLevel, AttenuatesByOctaveAndSlope) {
    const KslCase& c = GetParam();
    carrier(c.mult, 0x00, 0xF0, 0x00);
    key(c.fnum, c.block, true);
    int full = peak(render(chip, 4096), 100, 4096);
    // Key scaling sits in the top two bits and total level stays 0. The note is not struck again,
    // so the ratio shows the key scaling alone.
    chip.write(0x43, uint8_t(c.ksl << 6));
    int scaled = peak(render(chip, 4096), 100, 4096);
    EXPECT_NEAR(db(double(scaled) / full), c.expected_db, 0.1);
}

// F 512 has K = 56 in the key-scale ROM: base = 56 - 8 (8 - block) steps of 0.75 dB.
INSTANTIATE_TEST_SUITE_P(
    Cases, Opl2KeyScaleLevel,
    ::testing::Values(KslCase{2, 512, 6, 8, -7.5}, KslCase{1, 512, 6, 8, -15.0},
                      KslCase{3, 512, 6, 8, -30.0}, KslCase{3, 512, 1, 15, 0.0},
                      KslCase{3, 512, 2, 15, -6.0}, KslCase{1, 1023, 7, 1, -21.0}));

struct WaveCase {
    uint8_t ws;
    std::array<int, 4> quarter_sign;  // sign of the output in each quarter cycle
    bool second_half_repeats_first;
};

class Opl2Waveform : public Opl2Voice, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(Opl2Waveform, QuartersHaveTheirShape) {
    const WaveCase& c = GetParam();
    carrier(0x01, 0x00, 0xF0, 0x00, c.ws);
    key(512, 1, true);  // one cycle every 1024 samples: the phase is the sample count
    auto all = render(chip, 2048);
    // After the key-on sample the phase is the sample number: take the second cycle.
    std::vector<int16_t> cycle(all.begin() + 1024, all.end());
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        // Eight samples at each edge of the quarter are left out, because near a zero crossing the
        // sign is not settled.
        for (int i = 8; i < 248; ++i) {
            int v = cycle[size_t(q * 256 + i)];
            int sign = v > 0 ? 1 : v < 0 ? -1 : 0;
            ASSERT_EQ(sign, c.quarter_sign[size_t(q)]) << i;
        }
    }
    // The plain sine is the one shape with a negative half, where the trough reaches -4088; the
    // others peak at 4080.
    EXPECT_EQ(peak(cycle, 0, 1024), c.ws == 0 ? 4088 : 4080);
    if (c.second_half_repeats_first) {
        EXPECT_TRUE(std::equal(cycle.begin(), cycle.begin() + 512, cycle.begin() + 512));
    }
    // The falling quarter mirrors the rising one (the quarter-sine has no falling quarter).
    if (c.ws != 3) {
        for (int i = 1; i < 256; ++i) ASSERT_EQ(cycle[size_t(i)], cycle[size_t(511 - i)]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Waveform,
                         ::testing::Values(WaveCase{0, {1, 1, -1, -1}, false},
                                           WaveCase{1, {1, 1, 0, 0}, false},
                                           WaveCase{2, {1, 1, 1, 1}, true},
                                           WaveCase{3, {1, 0, 1, 0}, true}));

TEST(Opl2WaveformSelect, WritesCountOnlyWhileTheEnableBitIsSet) {
    Opl2 chip;
    // Strikes the voice afresh and tells from one sample whether the quarter-sine is in use. The
    // key is released for 4 samples first, so that the next write is a new strike and the phase
    // starts at 0.
    auto quarter_sine_sounds = [&chip] {
        chip.write(0xB0, 0x06);
        render(chip, 4);
        chip.write(0xB0, 0x26);  // F 512, block 1: a 1024-sample cycle
        auto x = render(chip, 1025);
        // Sample 300 lies between 256 and 511, the second quarter of the cycle, where a sine is
        // well above zero.
        return x[300] == 0;  // second quarter: silent only in the quarter-sine
    };
    // Silences the modulator with full attenuation and attack rate 0. The waveform enable bit is
    // still clear at this point, which the first check needs.
    chip.write(0x20, 0x01);
    chip.write(0x40, 0x3F);
    chip.write(0x60, 0x00);
    chip.write(0x23, 0x01);
    chip.write(0x63, 0xF0);
    chip.write(0xA0, 0x00);
    chip.write(0xE3, 0x03);
    EXPECT_FALSE(quarter_sine_sounds()) << "written while WSE was clear";
    chip.write(0x01, 0x20);
    EXPECT_FALSE(quarter_sine_sounds()) << "setting WSE does not replay the dropped write";
    chip.write(0xE3, 0x03);
    EXPECT_TRUE(quarter_sine_sounds());
    chip.write(0x01, 0x00);
    EXPECT_TRUE(quarter_sine_sounds()) << "clearing WSE keeps the stored waveform";
    chip.write(0xE3, 0x00);
    EXPECT_TRUE(quarter_sine_sounds());
    // Reset also clears the operator registers, so they are written again; 0xE3 is left out on
    // purpose to show the default waveform.
    chip.reset();
    chip.write(0x01, 0x20);
    chip.write(0x20, 0x01);
    chip.write(0x40, 0x3F);
    chip.write(0x60, 0x00);
    chip.write(0x23, 0x01);
    chip.write(0x63, 0xF0);
    EXPECT_FALSE(quarter_sine_sounds()) << "reset returns every operator to the sine";
}

// ---------------------------------------------------------------------------------------
// Envelope

struct AttackCase {
    uint8_t ar;
    uint8_t ksr_nts;  // 0: KSR off; 1: KSR on; 2: KSR on with note select
    // Block 6 with F 512 gives 2 * 6 + 1 = 13 from the top bit of F. Note select takes the next
    // bit, which is 0, for 12. With KSR off the 13 is shifted right by two, leaving 3.
    int ks;           // what the probe's block 6, F 512 gives for that
};

class Opl2Attack : public Opl2Voice, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(Opl2Attack, ReachesFullLevelInThirtyFourSteps) {
    const AttackCase& c = GetParam();
    chip.write(0x08, c.ksr_nts == 2 ? 0x40 : 0x00);
    carrier(uint8_t(kProbeMult | (c.ksr_nts ? 0x10 : 0)), 0x00, uint8_t(c.ar << 4), 0x00);
    // AR 8 with ks 3 expects 34 * 18.3, about 622 samples.
    double expected = 34 * samples_per_step(c.ar, c.ks);
    probe_key(true);
    // A fifth more than expected, so an attack that is somewhat slow is still measured to its end.
    auto x = render(chip, size_t(expected * 1.2) + 64);
    size_t full = 0;
    while (full + 1 < x.size() && envelope(x, full) < 4080) ++full;
    // The 2 samples on top of 5 percent matter for the fast rates, whose whole attack is short.
    EXPECT_NEAR(double(full), expected, expected * 0.05 + 2);
    // Convex: halfway through, the attack has already gone most of the way (from -96 dB).
    EXPECT_GT(db(envelope(x, size_t(expected / 2)) / 4084.0), -15.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Attack,
                         ::testing::Values(AttackCase{1, 0, 3}, AttackCase{4, 0, 3},
                                           AttackCase{8, 0, 3}, AttackCase{12, 0, 3},
                                           AttackCase{4, 1, 13}, AttackCase{8, 1, 13},
                                           AttackCase{8, 2, 12}, AttackCase{9, 2, 12}));

TEST_F(Opl2Voice, AttackRateFifteenIsInstantAndZeroNeverStarts) {
    carrier(kProbeMult, 0x00, 0xF0, 0x00);
    probe_key(true);
    auto x = render(chip, 8);
    EXPECT_EQ(x[0], 0) << "the key-on sample still shows the old state";
    EXPECT_EQ(envelope(x, 1), 4080);
    chip.reset();
    // Reset has undone the waveform enable and the silent modulator, so the fixture is set up
    // again by hand.
    SetUp();
    carrier(kProbeMult, 0x00, 0x00, 0x00);
    probe_key(true);
    // A muted negative half-cycle may still read -1, hence 1 and not 0.
    EXPECT_LE(peak(render(chip, 20000), 0, 20000), 1) << "AR 0 stays at silence";
}

struct ReleaseCase {
    uint8_t rr;
    uint8_t block;
    uint16_t fnum;
    uint8_t mult;
    int ks;
};

class Opl2Release : public Opl2Voice, public ::testing::WithParamInterface<ReleaseCase> {};

// From full level to the mute at level 504: after it the output is exactly zero (no -1 of
// the ones' complement in the negative half-cycles).
TEST_P(Opl2Release, KeyOffFadesToExactSilenceAtLevel504) {
    const ReleaseCase& c = GetParam();
    // Bit 0x20 holds the level while the key is down, so the release starts from full level.
    carrier(uint8_t(0x20 | c.mult), 0x00, 0xF0, c.rr);
    key(c.fnum, c.block, true);
    render(chip, 100);
    key(c.fnum, c.block, false);
    // RR 8 with ks 3 gives 504 * 128 / 7 = 9216 samples.
    double expected = 504 * samples_per_step(c.rr, c.ks);
    auto x = render(chip, size_t(expected * 1.2) + 200);
    // Walks back over the zeros at the end, so last becomes the number of samples up to the final
    // sound.
    size_t last = x.size();
    while (last > 0 && x[last - 1] == 0) --last;
    EXPECT_NEAR(double(last), expected, expected * 0.05 + 4);
    // Demands a tail of exact zeros; a single -1 near the end would leave last too large.
    EXPECT_GT(x.size() - last, size_t(expected * 0.1));
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Release,
                         ::testing::Values(ReleaseCase{4, 1, 1023, 15, 0},  // 5.2 s
                                           ReleaseCase{8, 1, 1023, 15, 0},
                                           ReleaseCase{8, 6, 512, 8, 3},
                                           ReleaseCase{12, 6, 512, 8, 3},
                                           ReleaseCase{14, 6, 512, 8, 3}));

TEST_F(Opl2Voice, FastestReleaseMutesAfter126Samples) {
    carrier(uint8_t(0x20 | kProbeMult), 0x00, 0xF0, 0x0F);
    probe_key(true);
    render(chip, 16);
    probe_key(false);
    // The step formula does not hold at this top rate, where the level moves 4 units a sample: 504
    // / 4 = 126 samples to the mute.
    auto x = render(chip, 300);
    size_t last = x.size();
    while (last > 0 && x[last - 1] == 0) --last;
    // Four units a sample from 0; level 500 still answers -1 in the troughs, 504 is muted.
    EXPECT_GE(last, 123u);
    EXPECT_LE(last, 126u);
}

TEST_F(Opl2Voice, SlowestAttackTakesItsDocumentedTime) {
    // A full attack at AR 1 from level 511 takes 34 steps of 4096 samples.
    carrier(0x0F, 0x00, 0x10, 0x00);
    key(1023, 1, true);
    auto x = render(chip, 150000);
    // Stays -1 if full level is never reached, which then fails the comparison.
    int first_full = -1;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::abs(x[i]) >= 4080) {
            first_full = int(i);
            break;
        }
    }
    EXPECT_NEAR(first_full, 139264, 139264 * 0.05);
}

// The parameter is EGT: sustained (true) or percussive.
class Opl2Sustain : public Opl2Voice, public ::testing::WithParamInterface<bool> {};

TEST_P(Opl2Sustain, DecayStopsAtTheSustainLevelOnlyForTheSustainedType) {
    const bool sustained = GetParam();
    // DR 8, SL 4 (12 dB), RR 8; decay from 0 to level 64 takes 64 x 18.3 samples.
    carrier(uint8_t(kProbeMult | (sustained ? 0x20 : 0)), 0x00, 0xF8, 0x48);
    probe_key(true);
    auto x = render(chip, 30000);
    // By sample 600 the decay has made about 33 steps; with 64 levels to 12 dB that is near -6.2
    // dB.
    double early = db(envelope(x, 600) / 4084.0);
    EXPECT_LT(early, -3.0);
    EXPECT_GT(early, -9.0);
    // The sustain level is reached after about 1170 samples, so 2000 and 29000 both lie on it. For
    // the percussive type, 504 steps of 18.3 samples end near 9216, well before the 12000 where
    // its silence is checked.
    if (sustained) {
        EXPECT_NEAR(db(envelope(x, 2000) / 4084.0), -12.0, 0.2);
        EXPECT_NEAR(db(envelope(x, 29000) / 4084.0), -12.0, 0.2);
    } else {
        // Percussive: after the sustain level the release rate goes on while the key is held.
        EXPECT_EQ(peak(x, 12000, 30000), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Sustain, ::testing::Bool());

TEST_F(Opl2Voice, SustainLevelIsAnEqualityTest) {
    // Decay slowly toward SL 8 (level 128), then set SL 2 (levels 32-47) once the level has
    // passed it: the decay never meets it again and runs on to silence, key held.
    carrier(uint8_t(kProbeMult | 0x20), 0x00, 0xF6, 0x80);
    probe_key(true);
    // DR 6 with ks 3 takes 73 samples a step, so the level is now in the low sixties, beyond 47
    // and short of 128.
    render(chip, 64 * int(samples_per_step(6, 3)));
    chip.write(0x83, 0x20);
    // 600 steps are more than the roughly 440 left to level 504. The release rate is 0, so silence
    // can come from the decay alone.
    auto x = render(chip, 600 * int(samples_per_step(6, 3)));
    EXPECT_EQ(peak(x, x.size() - 1000, x.size()), 0);
}

TEST_F(Opl2Voice, KeyOffThenOnBeforeTheNextSampleStrikesAgain) {
    carrier(0x21, 0x00, 0xF0, 0x0F);
    key(512, 1, true);  // phase = samples since the strike, one cycle per 1024
    // Sample 700 is in the negative half of the cycle. A voice that was not struck again would
    // still be negative at the samples checked below.
    render(chip, 700);
    key(512, 1, false);
    key(512, 1, true);
    auto x = render(chip, 300);
    // One sample of release, then the strike: the phase runs again from 0, so the first half
    // cycle is positive.
    EXPECT_GT(x[10], 0);
    EXPECT_GT(x[200], 0);
    EXPECT_GT(peak(x, 250, 300), 4000);
}

// ---------------------------------------------------------------------------------------
// Connection, feedback and the late modulator

// Channel 0 with both operators given as (20, 40, 60, 80) register values.
void two_operators(Opl2& chip, std::array<uint8_t, 4> mod, std::array<uint8_t, 4> car, uint8_t c0) {
    for (size_t i = 0; i < 4; ++i) {
        // Walks the register groups 0x20, 0x40, 0x60 and 0x80 for both operators. The key is
        // struck after the last of them, so the note begins with its full settings.
        chip.write(uint8_t(0x20 + 0x20 * i), mod[i]);
        chip.write(uint8_t(0x23 + 0x20 * i), car[i]);
    }
    chip.write(0xC0, c0);
    chip.write(0xA0, 0x00);
    chip.write(0xB0, 0x26);  // F 512, block 1: 47.4 Hz x MULT, 1024 samples a cycle at x1
}

constexpr std::array<uint8_t, 4> kLoud = {0x01, 0x00, 0xF0, 0x00};
constexpr std::array<uint8_t, 4> kSilent = {0x01, 0x3F, 0x00, 0x00};

// Share of the energy outside the fundamental, in dB under it.
double distortion_db(const std::vector<int16_t>& x, double f0) {
    // Begins after the start of the note and spans 8 whole cycles of 1024 samples, which keeps the
    // fundamental apart from its harmonics.
    size_t begin = 4096, n = 8192;
    double fundamental = tone_amplitude(x, begin, n, f0) / std::sqrt(2.0);
    double total = rms(x, begin, n);
    // Subtracting squares leaves the energy of the rest. For a nearly pure tone rounding could
    // make it negative, and the 1e-9 keeps the square root valid.
    return db(std::sqrt(std::max(1e-9, total * total - fundamental * fundamental)) / fundamental);
}

TEST(Opl2Connection, ModulatorReachesTheMixOneSampleLate) {
    Opl2 carrier_alone, modulator_alone;
    carrier_alone.write(0x01, 0x20);
    carrier_alone.write(0xE0, 0x01);  // the silent modulator puts out exact zeros
    two_operators(carrier_alone, {0x01, 0x00, 0x00, 0x00}, kLoud, 0x01);
    // The roles are swapped here: the carrier gets the half-sine and attack rate 0, and the
    // modulator sounds with the same settings as the other chip's carrier.
    modulator_alone.write(0x01, 0x20);
    modulator_alone.write(0xE3, 0x01);
    two_operators(modulator_alone, kLoud, {0x01, 0x00, 0x00, 0x00}, 0x01);
    auto c = render(carrier_alone, 3000);
    auto m = render(modulator_alone, 3001);
    EXPECT_EQ(m[0], 0);
    // Both operators give the same samples, with the modulator's shifted by one, which is why one
    // more of them is rendered.
    for (size_t i = 0; i < c.size(); ++i) ASSERT_EQ(m[i + 1], c[i]) << i;
}

TEST(Opl2Connection, AdditiveMixesBothOperatorsFmMixesOnlyTheCarrier) {
    const double f0 = 512 * 2 * kRate / (1 << 20);
    Opl2 additive;
    two_operators(additive, {0x02, 0x00, 0xF0, 0x00}, kLoud, 0x01);
    auto a = render(additive, 16384);
    EXPECT_NEAR(tone_amplitude(a, 4096, 8192, f0), 4084, 30);
    // The modulator runs at multiple 2, so in the additive mix it appears as its own tone at twice
    // f0, as loud as the carrier.
    EXPECT_NEAR(tone_amplitude(a, 4096, 8192, 2 * f0), 4084, 30);

    Opl2 quiet_fm;
    two_operators(quiet_fm, {0x02, 0x3F, 0x00, 0x00}, kLoud, 0x00);
    auto q = render(quiet_fm, 16384);
    EXPECT_NEAR(tone_amplitude(q, 4096, 8192, f0), 4084, 30);
    EXPECT_LT(tone_amplitude(q, 4096, 8192, 2 * f0), 5) << "the silent modulator is not mixed";

    Opl2 fm;
    two_operators(fm, {0x01, 0x10, 0xF0, 0x00}, kLoud, 0x00);
    auto f = render(fm, 16384);
    EXPECT_GT(distortion_db(f, f0), -10.0) << "a loud modulator spreads the carrier";
    EXPECT_LT(distortion_db(q, f0), -40.0);
}

TEST(Opl2Feedback, MoreFeedbackBrightensTheModulator) {
    const double f0 = 512 * 2 * kRate / (1 << 20);
    // Lower than any real result, so the comparison for feedback 0 passes.
    double previous = -1000;
    for (uint8_t fb = 0; fb <= 5; ++fb) {
        SCOPED_TRACE(int(fb));
        Opl2 chip;
        // Feedback sits above the connection bit. That bit is set, so the modulator goes to the
        // mix and can be measured directly.
        two_operators(chip, kLoud, kSilent, uint8_t(fb << 1 | 1));
        chip.write(0x63, 0x00);  // the carrier never sounds
        auto x = render(chip, 16384);
        double d = distortion_db(x, f0);
        if (fb == 0) {
            EXPECT_LT(d, -40.0);
        }
        // From feedback 1 on, each setting must add more than 3 dB of distortion to the one
        // before.
        EXPECT_GT(d, previous + (fb == 0 ? 0 : 3));
        previous = d;
        if (fb == 1 || fb == 2) {
            // Weak feedback y = sin(t + b y) is close to sin t + (b / 2) sin 2t, with b the peak
            // phase offset: two outputs of 4084 shifted right by 9 - FB, in 1/1024 cycles.
            double b = 2 * 4084.0 / (1 << (9 - fb)) / 1024 * 2 * std::numbers::pi;
            // For feedback 1, b is 8168 / 256 / 1024 * 2 pi = 0.196, so the second harmonic is
            // expected at b / 2 = 0.098, about -20.2 dB.
            double second =
                tone_amplitude(x, 4096, 8192, 2 * f0) / tone_amplitude(x, 4096, 8192, f0);
            EXPECT_NEAR(db(second), db(b / 2), 0.5);
        }
    }
}

// ---------------------------------------------------------------------------------------
// LFOs

struct VibratoCase {
    bool deep;  // DVB
    uint16_t fnum;
};

class Opl2Vibrato : public Opl2Voice, public ::testing::WithParamInterface<VibratoCase> {};

TEST_P(Opl2Vibrato, StepsThroughItsEightOffsetsEvery1024Samples) {
    const VibratoCase& c = GetParam();
    chip.write(0xBD, c.deep ? 0x40 : 0x00);
    carrier(0x41, 0x00, 0xF0, 0x00);
    key(c.fnum, 7, true);
    auto x = render(chip, 2 * 8192);
    // The offset comes from the top bits of F. Deep vibrato on 1020 gives 7 and 3; shallow vibrato
    // on 200 gives 0 for both, so the pitch must stay constant.
    int big = c.fnum >> (c.deep ? 7 : 8);
    int small = c.fnum >> (c.deep ? 8 : 9);
    const std::array<int, 8> offset = {0, small, big, small, 0, -small, -big, -small};
    for (size_t segment = 0; segment < 16; ++segment) {
        SCOPED_TRACE(segment);
        // Keeps 20 samples away from each end of the segment, so that no measured period straddles
        // a change of offset.
        double f = measured_frequency(x, segment * 1024 + 20, segment * 1024 + 1004);
        double expected = (c.fnum + offset[segment % 8]) * 128.0 * kRate / (1 << 20);
        EXPECT_NEAR(f / expected, 1.0, 0.0005);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Vibrato,
                         ::testing::Values(VibratoCase{true, 1020}, VibratoCase{false, 1020},
                                           VibratoCase{true, 300}, VibratoCase{false, 200}));

struct TremoloCase {
    bool deep;  // DAM
    double depth_db;
};

class Opl2Tremolo : public Opl2Voice, public ::testing::WithParamInterface<TremoloCase> {};

TEST_P(Opl2Tremolo, TriangleOf13440SamplesAtItsDepth) {
    const TremoloCase& c = GetParam();
    chip.write(0xBD, c.deep ? 0x80 : 0x00);
    // 0x80 turns tremolo on, and 0x20 holds the level so that the tremolo is the one thing moving
    // it.
    carrier(uint8_t(0x80 | 0x20 | kProbeMult), 0x00, 0xF0, 0x00);
    probe_key(true);
    auto x = render(chip, 2 * 13440 + 16);
    int loudest = 0, quietest = 5000;
    size_t quiet_from = 0, quiet_to = 0;
    // Starts at 2 to pass the key-on sample. envelope reads a pair of samples, so steps of 2 cover
    // each pair once.
    for (size_t i = 2; i + 1 < 13440; i += 2) {
        int e = envelope(x, i);
        loudest = std::max(loudest, e);
        if (e < quietest) {
            quietest = e;
            quiet_from = i;
        }
        // Also runs right after a new minimum, so quiet_from and quiet_to mark the first and last
        // time the lowest level is seen. Their midpoint is the deepest point even when that level
        // lasts for many samples.
        if (e == quietest) quiet_to = i;
    }
    double quietest_at = double(quiet_from + quiet_to) / 2;
    EXPECT_EQ(loudest, 4088) << "the trough at full level";
    EXPECT_NEAR(db(double(quietest) / loudest), -c.depth_db, 0.1);
    EXPECT_NEAR(quietest_at, 6720, 6720 * 0.05) << "the deepest point, half a period in";
    // The second period must repeat the first exactly, which fixes the length of 13440 samples.
    for (size_t i = 2; i + 1 < 13440; i += 2) ASSERT_EQ(envelope(x, i), envelope(x, i + 13440));
}

INSTANTIATE_TEST_SUITE_P(Cases, Opl2Tremolo,
                         ::testing::Values(TremoloCase{true, 4.875}, TremoloCase{false, 1.125}));

// ---------------------------------------------------------------------------------------
// Chip-wide behaviour

TEST(Opl2Output, NineLoudChannelsSaturateTheDacAtItsFloatLimits) {
    Opl2 chip;
    for (int ch = 0; ch < 9; ++ch) {
        uint8_t m = modulator_offset(ch);
        for (uint8_t op : {m, uint8_t(m + 3)}) {
            chip.write(uint8_t(0x20 + op), 0x01);
            chip.write(uint8_t(0x60 + op), 0xF0);
        }
        // Additive connection brings both operators of a channel into the mix: 18 * 4084 = 73512,
        // far beyond 16 bits.
        chip.write(uint8_t(0xC0 + ch), 0x01);
        chip.write(uint8_t(0xA0 + ch), 0x00);
        chip.write(uint8_t(0xB0 + ch), 0x26);
    }
    auto x = render(chip, 2048);
    // The limits are 10-bit mantissas at the largest step: 511 * 64 = 32704 and -512 * 64 =
    // -32768.
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 32704);
    EXPECT_EQ(*std::min_element(x.begin(), x.end()), -32768);
    for (int16_t v : x) {
        // 10 significant bits: exact to 511, then steps of 2, 4, ... 64.
        int step = 1;
        while (v / step > 511 || v / step < -512) step *= 2;
        ASSERT_EQ(v % step, 0) << v;
    }
}

TEST(Opl2Output, CsmKeysEveryOperatorOnEachTimerOneLoad) {
    for (bool csm : {false, true}) {
        SCOPED_TRACE(csm);
        Opl2 chip;
        chip.write(0x08, csm ? 0x80 : 0x00);
        chip.write(0x23, 0x01);
        chip.write(0x63, 0xFF);
        // The fastest release, so each pulse has died away long before the next one, 1024 samples
        // later.
        chip.write(0x83, 0x0F);
        chip.write(0xA0, 0x44);
        chip.write(0xB0, 0x12);  // key off
        chip.write(0x02, 0x00);  // 1024 samples
        chip.write(0x04, 0x01);
        auto x = render(chip, 4096);
        int bursts = 0;
        // Counts steps from exact zero to sound. A sine may pass through zero within a pulse as
        // well, so the number is a minimum of 4 and not an exact count.
        for (size_t i = 1; i < x.size(); ++i) bursts += x[i - 1] == 0 && x[i] != 0;
        if (csm) {
            EXPECT_GE(bursts, 4);
            EXPECT_EQ(peak(x, 400, 1000), 0) << "released again between the pulses";
        } else {
            EXPECT_EQ(peak(x, 0, x.size()), 0);
        }
    }
}

// Unused addresses change nothing; the unused channel addresses alias as the decoder does.
TEST(Opl2Registers, UnusedAddressesAreIgnoredOrAlias) {
    // Three carriers at different pitches, so a stray write that reached any of these channels
    // could show in the mix. The modulators are fully attenuated.
    auto chord = [](Opl2& chip) {
        for (int ch = 0; ch < 3; ++ch) {
            chip.write(uint8_t(0x23 + ch), 0x01);
            chip.write(uint8_t(0x63 + ch), 0xF0);
            chip.write(uint8_t(0x40 + ch), 0x3F);
            chip.write(uint8_t(0xA0 + ch), uint8_t(0x40 + 40 * ch));
            chip.write(uint8_t(0xB0 + ch), 0x31);
        }
    };
    Opl2 reference;
    chord(reference);
    auto expected = render(reference, 4000);
    // Each chip gets the chord first and the write afterwards, so an address that did reach a
    // voice would change a sounding note.
    for (uint8_t reg : {0x26, 0x47, 0x6E, 0x8F, 0x36, 0x5F, 0xAC, 0xBC, 0xCD, 0xD0, 0x05}) {
        SCOPED_TRACE(int(reg));
        Opl2 chip;
        chord(chip);
        chip.write(reg, 0xFF);
        EXPECT_EQ(render(chip, 4000), expected);
    }
    struct Alias {
        uint8_t reg;
        uint8_t channel_reg;
    };
    // Low digits 9 to 11 lead to channels 0 to 2, and 14 and 15 to channels 0 and 1.
    for (Alias a : {Alias{0xB9, 0xB0}, Alias{0xBE, 0xB0}, Alias{0xBA, 0xB1}, Alias{0xBF, 0xB1},
                    Alias{0xBB, 0xB2}, Alias{0xAE, 0xA0}, Alias{0xC9, 0xC0}}) {
        SCOPED_TRACE(int(a.reg));
        Opl2 aliased, direct;
        chord(aliased);
        chord(direct);
        // In the 0xB0 group this value clears the key bit and moves the note from block 4 to block
        // 5; with release rate 0 the note sounds on at the new pitch, so the alias can be heard.
        aliased.write(a.reg, 0x15);
        direct.write(a.channel_reg, 0x15);
        EXPECT_EQ(render(aliased, 4000), render(direct, 4000));
    }
}

TEST(Opl2Output, ResetSilencesASoundingChip) {
    Opl2 chip;
    chip.write(0x23, 0x01);
    chip.write(0x63, 0xF0);
    chip.write(0xB0, 0x31);
    // Makes sure the chip is loud beforehand; otherwise the silence after the reset would prove
    // nothing.
    ASSERT_GT(peak(render(chip, 1000), 0, 1000), 4000);
    chip.reset();
    EXPECT_EQ(peak(render(chip, 1000), 0, 1000), 0);
}

}  // namespace
}  // namespace zog
