#include "host/output_stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "loudness.hpp"
#include "pc/opl2.hpp"

namespace zog {
namespace {

constexpr uint32_t kRate = Opl2::kSampleRate;

std::vector<int16_t> sine(double hz, double amplitude, double seconds, double offset = 0) {
    std::vector<int16_t> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(std::lround(
            offset + amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate)));
    return s;
}

std::vector<int16_t> heard(std::vector<int16_t> s, int volume) {
    OutputStage stage(volume);
    stage.process(s.data(), s.size());
    return s;
}

// Root mean square of the second half, when the stage has settled.
double settled_rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (size_t i = s.size() / 2; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - s.size() / 2));
}

TEST(OutputStage, VolumeStepsAreEvenDecibelsAndZeroIsSilent) {
    // A quiet tone, far from the limiter: the gain is the volume's alone.
    const std::vector<int16_t> tone = sine(440, 40, 1);
    const double in = settled_rms(tone);
    for (int volume : {1, 20, 50, 79, OutputStage::kDefaultVolume, 90}) {
        const double db = 20 * std::log10(settled_rms(heard(tone, volume)) / in);
        const double want = OutputStage::kDefaultGainDb +
                            (volume - OutputStage::kDefaultVolume) * OutputStage::kStepDb;
        EXPECT_NEAR(db, want, volume < 20 ? 0.6 : 0.05) << "volume " << volume;
    }
    for (int16_t v : heard(sine(440, 20000, 0.2), 0)) ASSERT_EQ(v, 0);
}

TEST(OutputStage, KeepsTheTruePeakUnderMinusOneDbfsAndTakesAwayDc) {
    // Loud tones up to near the top of the band, pushed far past full scale, and a square
    // wave whose corners overshoot between the samples once band-limited.
    std::vector<int16_t> square(size_t(2 * kRate));
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 40) % 2 ? 9000 : -9000;
    for (const std::vector<int16_t>& loud :
         {sine(100, 9000, 2), sine(3000, 9000, 2), sine(11025, 9000, 2), square}) {
        const std::vector<int16_t> out = heard(loud, OutputStage::kMaxVolume);
        const Loudness l = measure_loudness(out.data(), out.size(), kRate);
        EXPECT_LE(l.true_peak_dbfs, -1.0);
        EXPECT_GT(l.true_peak_dbfs, -2.5);  // limited, not crushed
    }
    // A held offset, as a voice's bass leaves one, is gone within a second.
    const std::vector<int16_t> out = heard(sine(220, 100, 2, -170), OutputStage::kDefaultVolume);
    double mean = 0;
    for (size_t i = out.size() / 2; i < out.size(); ++i) mean += out[i];
    EXPECT_LT(std::fabs(mean / double(out.size() / 2)), 2.0);
}

// Held (play running backwards), the output fades out without a click and stays silent;
// let go, it comes back to the level it had, again without a click.
TEST(OutputStage, AHoldFadesOutAndBackWithoutAClick) {
    const std::vector<int16_t> tone = sine(440, 300, 1);
    const std::vector<int16_t> full = heard(tone, OutputStage::kDefaultVolume);
    int largest_step = 0;
    for (size_t i = 1; i < full.size(); ++i)
        largest_step = std::max(largest_step, std::abs(full[i] - full[i - 1]));

    OutputStage stage(OutputStage::kDefaultVolume);
    std::vector<int16_t> out;
    const auto play = [&](bool held, double seconds) {
        std::vector<int16_t> part = sine(440, 300, seconds);
        stage.hold(held);
        stage.process(part.data(), part.size());
        out.insert(out.end(), part.begin(), part.end());
    };
    play(false, 0.5);
    play(true, 0.5);
    play(false, 1);
    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(std::abs(out[i] - out[i - 1]), largest_step) << "a click at sample " << i;
    const size_t closed = size_t((0.5 + OutputStage::kHoldFadeOut) * kRate) + OutputStage::kLatency;
    for (size_t i = closed; i < size_t(kRate); ++i) ASSERT_EQ(out[i], 0) << "heard while held";
    const std::vector<int16_t> after(out.begin() + long(kRate) + long(kRate / 2), out.end());
    EXPECT_NEAR(settled_rms(after), settled_rms(full), 0.01 * settled_rms(full));
}

class Collect : public SampleSink {
  public:
    void samples(const int16_t* data, size_t n) override { got.insert(got.end(), data, data + n); }
    std::vector<int16_t> got;
};

TEST(OutputSink, HandsOnTheChipAsItWasAndTheHeardInStepAndAsLong) {
    std::vector<int16_t> s(3000, 0);
    s[1000] = 100;
    Collect chip, ear;
    OutputSink sink(&ear, &chip, OutputStage::kDefaultVolume);
    // In pieces of every size, as the card hands them over.
    for (size_t at = 0, k = 1; at < s.size(); at += k, k = k * 3 % 701 + 1)
        sink.samples(s.data() + at, std::min(k, s.size() - at));
    sink.finish();
    EXPECT_EQ(chip.got, s);
    ASSERT_EQ(ear.got.size(), s.size());
    size_t loudest = 0;
    for (size_t i = 0; i < ear.got.size(); ++i)
        if (std::abs(ear.got[i]) > std::abs(ear.got[loudest])) loudest = i;
    EXPECT_EQ(loudest, 1000u);
    EXPECT_NEAR(ear.got[loudest], 100 * OutputStage::gain_of(OutputStage::kDefaultVolume), 20);

    // Shorter than the stage's delay: still as long.
    Collect short_ear;
    OutputSink short_sink(&short_ear, nullptr, OutputStage::kDefaultVolume);
    short_sink.samples(s.data(), 10);
    short_sink.finish();
    EXPECT_EQ(short_ear.got.size(), 10u);
}

}  // namespace
}  // namespace zog
