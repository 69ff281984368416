// Rhythm mode: channels 6-8 as five drums, and the chip against the gate-level model's
// renders of the same register logs where those are at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "oplrender/opl2_log.hpp"
#include "pc/opl2.hpp"
#include "scratch_dir.hpp"
#include "sound/wav_samples.hpp"

namespace zog {
namespace {

std::vector<int16_t> render(Opl2& chip, size_t n) {
    std::vector<int16_t> out(n);
    chip.generate(out.data(), n);
    return out;
}

// Operator slot `offset` (register offset) as a loud held sine, attack at once.
void loud(Opl2& chip, uint8_t offset, uint8_t mult = 0x21) {
    chip.write(uint8_t(0x20 + offset), mult);  // sustained, MULT 1
    chip.write(uint8_t(0x40 + offset), 0x00);
    chip.write(uint8_t(0x60 + offset), 0xF0);
    chip.write(uint8_t(0x80 + offset), 0x0F);
}

// Attack rate 0 and the half sine: the operator never leaves full attenuation, and without
// a negative half it puts out exact zeros (a full sine's would be -1).
void silent(Opl2& chip, uint8_t offset) {
    chip.write(0x01, 0x20);
    chip.write(uint8_t(0x60 + offset), 0x00);
    chip.write(uint8_t(0xE0 + offset), 0x01);
}

void pitch(Opl2& chip, int ch, uint16_t fnum, uint8_t block, bool kon) {
    chip.write(uint8_t(0xA0 + ch), uint8_t(fnum));
    chip.write(uint8_t(0xB0 + ch), uint8_t((kon ? 0x20 : 0) | block << 2 | fnum >> 8));
}

TEST(Opl2Rhythm, TomAndBassDrumAreTheirChannelsOperatorsCountedTwice) {
    // The tom is channel 8's modulator, unmodulated and without feedback even where the
    // channel asks for some; played melodically with the carrier silent and CON set, the
    // same operator reaches the mix once and a sample late.
    Opl2 drums, melodic;
    for (Opl2* chip : {&drums, &melodic}) {
        loud(*chip, 0x12);
        silent(*chip, 0x15);
        chip->write(0xC8, 0x0F);  // feedback 7, additive
        pitch(*chip, 8, 580, 4, chip == &melodic);
    }
    melodic.write(0xC8, 0x01);  // the melodic one without feedback
    drums.write(0xBD, 0x24);
    const auto tom = render(drums, 4000);
    const auto one = render(melodic, 4001);
    for (size_t i = 0; i < tom.size(); ++i) ASSERT_EQ(tom[i], 2 * one[i + 1]) << i;

    // The bass drum is channel 6 as an FM pair, its carrier alone mixed, twice.
    Opl2 bass, fm;
    for (Opl2* chip : {&bass, &fm}) {
        loud(*chip, 0x10);
        chip->write(0x50, 0x10);
        loud(*chip, 0x13);
        chip->write(0xC6, 0x06);  // FM, feedback 3
        pitch(*chip, 6, 300, 3, chip == &fm);
    }
    bass.write(0xBD, 0x30);
    const auto b = render(bass, 4000);
    const auto f = render(fm, 4000);
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], 2 * f[i]) << i;
    // With CON set the modulator still does not sound: the carrier alone, unmodulated.
    Opl2 bass_con, carrier_alone;
    for (Opl2* chip : {&bass_con, &carrier_alone}) {
        loud(*chip, 0x10);
        loud(*chip, 0x13);
        chip->write(0xC6, 0x07);
        pitch(*chip, 6, 300, 3, chip == &carrier_alone);
    }
    silent(carrier_alone, 0x10);
    bass_con.write(0xBD, 0x30);
    const auto bc = render(bass_con, 4000);
    const auto c = render(carrier_alone, 4000);
    for (size_t i = 0; i < bc.size(); ++i) ASSERT_EQ(bc[i], 2 * c[i]) << i;
}

TEST(Opl2Rhythm, DrumKeysJoinKonAndLeavingRhythmModeDropsThem) {
    Opl2 chip;
    loud(chip, 0x12);
    chip.write(0x82, 0x0F);  // fastest release
    pitch(chip, 8, 580, 4, false);
    chip.write(0xBD, 0x20);  // rhythm mode, no drum keyed: silence
    auto x = render(chip, 2000);
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](int16_t v) { return v == 0; }));
    chip.write(0xBD, 0x24);  // the tom
    x = render(chip, 2000);
    EXPECT_GT(*std::max_element(x.begin(), x.end()), 8000);
    chip.write(0xBD, 0x04);  // rhythm mode off: its key bit no longer counts
    render(chip, 500);
    x = render(chip, 500);
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](int16_t v) { return v == 0; }));
}

// The snare takes one of four phases, a quarter turn apart: silence or a full crest up or
// down. Where it is not at the bottom of the hi-hat's phase bit, its sign is the noise.
TEST(Opl2Rhythm, TheSnareFollowsANoiseRegisterClockedSeventyTwoTimesASample) {
    Opl2 chip;
    loud(chip, 0x14);
    pitch(chip, 7, 1, 0, false);  // the hi-hat's phase all but still: its bit 8 stays 0
    chip.write(0xBD, 0x28);
    const auto x = render(chip, 3000);
    std::vector<int> noise;
    for (size_t i = 100; i < x.size(); ++i) {
        ASSERT_TRUE(std::abs(x[i]) < 100 || std::abs(x[i]) > 7000) << i << ": " << x[i];
        noise.push_back(x[i] > 100 ? 1 : 0);
    }
    // One step of the register is b[n] = b[n-23] ^ b[n-9]; seventy-two of them between two
    // samples give the samples b[n] = b[n-1] ^ b[n-8] ^ b[n-9] ^ b[n-23].
    for (size_t n = 23; n < noise.size(); ++n)
        ASSERT_EQ(noise[n], noise[n - 1] ^ noise[n - 8] ^ noise[n - 9] ^ noise[n - 23]) << n;
    const auto ones = std::count(noise.begin(), noise.end(), 1);
    EXPECT_NEAR(double(ones) / double(noise.size()), 0.5, 0.05);
}

// Median over 8192-sample segments of the best-lag signal-to-error ratio (each segment its
// own lag within 40 samples), as the reference's own comparison measures it.
double segment_snr(const std::vector<int16_t>& ref, const std::vector<int16_t>& ours) {
    const size_t length = 8192, margin = 200;
    const int most = 40;
    std::vector<double> found;
    const size_t n = std::min(ref.size(), ours.size());
    for (size_t s = 0; s + length <= n; s += length) {
        double best = -1e9;
        for (int lag = -most; lag <= most; ++lag) {
            const size_t lo = s + margin + size_t(std::max(lag, 0));
            const size_t hi = s + length - margin + size_t(std::min(lag, 0));
            double sig = 0, err = 0;
            for (size_t i = lo; i < hi; ++i) {
                const double d = double(ref[i]) - ours[size_t(ptrdiff_t(i) - lag)];
                sig += double(ref[i]) * ref[i];
                err += d * d;
            }
            if (std::sqrt(sig / double(hi - lo)) < 1) continue;
            best = std::max(best, 10 * std::log10(sig / std::max(err, 1e-18)));
        }
        if (best > -1e9) found.push_back(std::min(best, 100.0));
    }
    if (found.empty()) return 0;
    std::sort(found.begin(), found.end());
    const size_t m = found.size();
    return m % 2 ? found[m / 2] : (found[m / 2 - 1] + found[m / 2]) / 2;
}

// The logs and the gate-level model's renders of them live beside the project, in shared/.
TEST(Opl2Reference, MatchesTheGateLevelModelOnItsLogs) {
    const std::filesystem::path dir = ZOG_OPL2_REFERENCE_DIR;
    if (!std::filesystem::exists(dir / "t_rhythm.log")) GTEST_SKIP() << "no " << dir;
    ScratchDir scratch("opl2-reference");
    struct Case {
        const char* name;
        double at_least;  // dB
    };
    for (const Case& c : {Case{"t_ksl", 75}, Case{"t_rhythm", 40}}) {
        const std::filesystem::path wav = scratch / (std::string(c.name) + ".wav");
        const std::string sox = "sox '" + (dir / (std::string(c.name) + "_lle.flac")).string() +
                                "' '" + wav.string() + "' 2>&1";
        ASSERT_EQ(std::system(sox.c_str()), 0) << sox;
        const std::vector<int16_t> ref = read_wav_samples(wav);
        std::ifstream in(dir / (std::string(c.name) + ".log"));
        const Opl2LogParse parse = parse_opl2_log(in);
        ASSERT_TRUE(parse.ok()) << parse.error;
        Opl2 chip;
        std::vector<int16_t> ours;
        play_opl2_log(
            parse.log, chip,
            [&ours](const int16_t* s, size_t n) { ours.insert(ours.end(), s, s + n); }, kCardBus);
        ASSERT_FALSE(ref.empty());
        EXPECT_GE(segment_snr(ref, ours), c.at_least) << c.name;
    }
}

}  // namespace
}  // namespace zog
