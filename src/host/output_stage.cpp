#include "host/output_stage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pc/opl2.hpp"

namespace zog {

namespace {

constexpr double kRate = Opl2::kSampleRate;
// The limiter's ceiling on the interpolated peak, a little under -1 dBFS for what the
// gain's own movement adds between samples, and the soft knee below it where it starts.
constexpr double kCeilingDb = -1.4;
constexpr double kKneeDb = 4.0;
// A one-pole high-pass at 5 Hz: below any note, above the drift of a held offset.
const double kDcPole = 1.0 - 2.0 * std::numbers::pi * 5.0 / kRate;
// The limiter lets go over about 120 ms; the volume glides over about 8 ms.
const float kRelease = float(1.0 - std::exp(-1.0 / (0.12 * kRate)));
const double kGlide = 1.0 - std::exp(-1.0 / (0.008 * kRate));
// The hold's steps a sample, closing and opening.
constexpr float kCloseStep = float(1.0 / (OutputStage::kHoldFadeOut * kRate));
constexpr float kOpenStep = float(1.0 / (OutputStage::kHoldFadeIn * kRate));

constexpr size_t kTaps = 2 * OutputStage::kHalfTaps;

// Windowed-sinc interpolators for the points a quarter, a half and three quarters of the
// way from the middle sample of the history to the next: four times oversampling, enough to
// see the peaks between the samples to a fraction of a decibel.
struct Interpolator {
    std::array<std::array<float, kTaps>, 3> phase{};
    Interpolator() {
        for (size_t k = 0; k < 3; ++k) {
            const double f = double(k + 1) / 4;
            double sum = 0;
            std::array<double, kTaps> h{};
            for (size_t i = 0; i < kTaps; ++i) {
                const double x = f - (double(i) - double(OutputStage::kHalfTaps - 1));
                const double px = std::numbers::pi * x;
                const double window =
                    0.5 * (1 + std::cos(std::numbers::pi * x / double(OutputStage::kHalfTaps)));
                h[i] = std::sin(px) / px * window;
                sum += h[i];
            }
            for (size_t i = 0; i < kTaps; ++i) phase[k][i] = float(h[i] / sum);
        }
    }
};
const Interpolator kInterpolator;

// The gain that brings a peak of `peak` (in sample units) under the ceiling, reached
// through a soft knee so that loud passages bend rather than flatten.
float limit_gain(float peak) {
    const double knee_low = std::pow(10.0, (kCeilingDb - kKneeDb / 2) / 20) * 32768;
    if (peak <= knee_low) return 1;
    const double x = 20 * std::log10(double(peak) / 32768);
    double y = kCeilingDb;
    if (x < kCeilingDb + kKneeDb / 2) {
        const double over = x - kCeilingDb + kKneeDb / 2;
        y = x - over * over / (2 * kKneeDb);
    }
    return float(std::pow(10.0, (y - x) / 20));
}

}  // namespace

OutputStage::OutputStage(int volume) {
    set_volume(volume);
    gain_ = target_gain_;
    held_.fill(1);
    targets_.fill(1);
}

double OutputStage::gain_of(int volume) {
    if (volume <= 0) return 0;
    return std::pow(10.0, (kDefaultGainDb + (volume - kDefaultVolume) * kStepDb) / 20);
}

void OutputStage::set_volume(int volume) {
    volume_ = std::clamp(volume, 0, kMaxVolume);
    target_gain_ = gain_of(volume_);
}

float OutputStage::step(int16_t in) {
    const double x = in;
    dc_out_ = x - dc_in_ + kDcPole * dc_out_;
    dc_in_ = x;
    gain_ += (target_gain_ - gain_) * kGlide;
    const float s = float(dc_out_ * gain_);

    std::copy(history_.begin() + 1, history_.end(), history_.begin());
    history_.back() = s;
    // The peak of the middle sample: itself and the waveform on either side of it.
    float between = 0;
    for (const auto& phase : kInterpolator.phase) {
        float v = 0;
        for (size_t i = 0; i < kTaps; ++i) v += phase[i] * history_[i];
        between = std::max(between, std::fabs(v));
    }
    const float peak = std::max({std::fabs(history_[kHalfTaps - 1]), between, prev_between_});
    prev_between_ = between;

    // Hold the lowest wanted gain over the look-ahead, let go slowly, and average over the
    // look-ahead: the gain is at or below each peak's want when that peak comes out.
    targets_[at_] = limit_gain(peak);
    const float hold = *std::min_element(targets_.begin(), targets_.end());
    release_ = hold < release_ ? hold : release_ + (hold - release_) * kRelease;
    held_sum_ += double(release_) - double(held_[at_]);
    held_[at_] = release_;
    if (++at_ == kLookAhead) {
        at_ = 0;
        // A fresh sum now and then: no rounding drift over a long run.
        held_sum_ = 0;
        for (float h : held_) held_sum_ += h;
    }
    const float gain = float(held_sum_ / double(kLookAhead));

    // The sample that entered kLatency samples ago comes out.
    const size_t write = delay_pos_;
    delay_pos_ = delay_pos_ == kLatency ? 0 : delay_pos_ + 1;
    delay_[write] = s;
    open_ = holding_ ? std::max(open_ - kCloseStep, 0.0f) : std::min(open_ + kOpenStep, 1.0f);
    return delay_[delay_pos_] * gain * open_ * open_;
}

void OutputStage::process(int16_t* samples, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const float v = std::round(step(samples[i]));
        samples[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
}

void OutputSink::samples(const int16_t* data, size_t n) {
    if (chip_) chip_->samples(data, n);
    total_ += n;
    if (heard_) pass(data, n);
}

void OutputSink::pass(const int16_t* data, size_t n) {
    while (n > 0) {
        const size_t k = std::min(n, scratch_.size());
        if (data) {
            std::copy(data, data + k, scratch_.begin());
            data += k;
        } else {
            std::fill(scratch_.begin(), scratch_.begin() + k, int16_t(0));
        }
        stage_.process(scratch_.data(), k);
        // The stage's first kLatency samples come before the first one put in.
        const size_t skip = size_t(std::min<uint64_t>(
            k, OutputStage::kLatency - std::min<uint64_t>(in_, OutputStage::kLatency)));
        in_ += k;
        const size_t out = size_t(std::min<uint64_t>(k - skip, total_ - out_));
        heard_->samples(scratch_.data() + skip, out);
        out_ += out;
        n -= k;
    }
}

void OutputSink::finish() {
    if (!heard_) return;
    // What is still in the stage comes out behind silence, as much as went in.
    while (out_ < total_) pass(nullptr, OutputStage::kLatency);
}

}  // namespace zog
