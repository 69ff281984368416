#pragma once
// What stands between the chip and the speaker in every host: a DC blocker, the player's
// volume, and a soft look-ahead limiter that keeps the true peak (the waveform between the
// samples too) at or below -1 dBFS. The chip's own samples stay as they are; this only
// shapes what is heard.
//
// The chip sums nine voices at a level that leaves room for all of them, so a song played
// as written sits some 24 dB below what players expect; the default volume brings it there.
// Volume is 0 (silent) to 100, each step 0.5 dB, kDefaultVolume the game's intended level.
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/sample_sink.hpp"

namespace zog {

class OutputStage {
  public:
    static constexpr int kMaxVolume = 100;
    static constexpr int kDefaultVolume = 80;
    // The gain at the default volume and each step's change, in dB.
    static constexpr double kDefaultGainDb = 24.0;
    static constexpr double kStepDb = 0.5;
    // Samples of look-ahead: the limiter's gain reaches its target before the peak does.
    static constexpr size_t kLookAhead = 64;
    // The interpolator's half length: the true peak between two samples is known this late.
    static constexpr size_t kHalfTaps = 8;
    // How many samples a sample spends in the stage.
    static constexpr size_t kLatency = kLookAhead + kHalfTaps - 1;

    explicit OutputStage(int volume = kDefaultVolume);

    // 0..100, clamped; the gain glides there over a few milliseconds, without a click.
    void set_volume(int volume);
    int volume() const { return volume_; }
    // The linear gain of a volume, before the limiter (0 for volume 0).
    static double gain_of(int volume);
    // Held, the output fades to silence within kHoldFadeOut seconds and stays there; let go,
    // it comes back over kHoldFadeIn. The samples still pass through, so nothing else changes.
    static constexpr double kHoldFadeOut = 0.01;
    static constexpr double kHoldFadeIn = 0.3;
    void hold(bool on) { holding_ = on; }

    // Turns n chip samples into n heard ones, kLatency samples later, in place. No heap
    // allocation: the audio thread calls it.
    void process(int16_t* samples, size_t n);

  private:
    float step(int16_t in);

    int volume_;
    double target_gain_;
    double gain_;
    // DC blocker: a one-pole high-pass at a few hertz.
    double dc_in_ = 0, dc_out_ = 0;
    // The gained signal's last 2 * kHalfTaps samples, for the interpolator, and the delay
    // line that holds a sample until its gain is known.
    std::array<float, 2 * kHalfTaps> history_{};
    std::array<float, kLatency + 1> delay_{};
    std::array<float, kLookAhead> targets_{};  // the limiter's wanted gains, newest last
    std::array<float, kLookAhead> held_{};     // after the hold and release, for the average
    double held_sum_ = kLookAhead;
    float release_ = 1;
    float prev_between_ = 0;  // the interpolated peak between the last two samples
    size_t at_ = 0;           // position in the look-ahead rings
    size_t delay_pos_ = 0;    // the delay line's newest sample
    bool holding_ = false;
    float open_ = 1;  // 0 while held, 1 when heard in full; the output goes by its square
};

// A sample sink that hears through an output stage: what comes in goes on to `heard`
// shaped, sample for sample in time (the stage's latency taken out), and to `chip` as it
// was. Either may be absent.
class OutputSink : public SampleSink {
  public:
    OutputSink(SampleSink* heard, SampleSink* chip, int volume)
        : stage_(volume), heard_(heard), chip_(chip) {}
    void samples(const int16_t* data, size_t n) override;
    // The stage's last samples, as the input's end left them: the heard output is then as
    // long as the chip's.
    void finish();

  private:
    // Through the stage to `heard`; nullptr: that many samples of silence.
    void pass(const int16_t* data, size_t n);

    OutputStage stage_;
    SampleSink* heard_;
    SampleSink* chip_;
    uint64_t in_ = 0;     // samples put into the stage, the silence behind the end too
    uint64_t out_ = 0;    // heard samples handed on
    uint64_t total_ = 0;  // samples that came from the chip
    std::array<int16_t, 256> scratch_{};
};

}  // namespace zog
