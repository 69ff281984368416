#pragma once
// The browser host's sound: the FM card follows the PC's clock, as headless,
// and its samples are gathered here and handed to the page once a turn; the
// page resamples them to its audio device's rate. On the way they pass the output
// stage, at the volume of the page's slider. While the page plays no
// sound (before the first key or click, or muted) the chip only runs its timers.
#include <array>
#include <cstddef>
#include <cstdint>

#include "host/output_stage.hpp"
#include "pc/clock.hpp"
#include "pc/sample_sink.hpp"

namespace zog {

class FmCard;

class WebAudio : public SampleSink {
  public:
    explicit WebAudio(FmCard& card) : card_(card) {}
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // The chip rendered up to PC time `now`, and its samples to the page.
    void turn(PitTime now);

    void samples(const int16_t* data, size_t n) override;
    // While held the output fades out and stays silent (the chip plays on unheard).
    void hold(bool on) { stage_.hold(on); }

  private:
    void flush();

    FmCard& card_;
    OutputStage stage_;
    bool on_ = false;
    // A quarter of a second at the chip's rate: more than a turn ever renders.
    std::array<int16_t, 12288> buffer_{};
    size_t count_ = 0;
};

}  // namespace zog
