#pragma once
// The AdLib card: the emulated YM3812 on ports 0x388 (index write, status read) and 0x389
// (data write), with the chip's time kept in step with the PC.
//
// Two clocks can drive the chip. In the headless host it follows the PC's clock: every
// access first renders the chip up to the access's time, to a sample sink or, with none,
// only through its timers. With an audio device the device's thread renders it (render()); the
// main program's status reads then make it run ahead by the PC time that passed since the
// main program last touched it, so that a timer it started has expired when it looks.
//
// The card keeps one index latch for the main program and one for interrupt handlers, so
// that a handler's register writes falling between the main program's index and data
// writes leave the main program's register write whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "pc/clock.hpp"
#include "pc/opl2.hpp"
#include "pc/port_device.hpp"
#include "pc/sample_sink.hpp"

namespace zog {

class Pc;

// The card as a copy of the machine holds it: the chip, the index latches and the samples
// the chip has run through on the PC's clock.
struct FmCardState {
    Opl2 chip;
    std::array<uint8_t, 2> index{};
    uint64_t rendered = 0;
};

class FmCard : public PortDevice {
  public:
    // How far the main program's status reads may run the chip ahead of the audio device.
    static constexpr size_t kLeadSamples = 4096;

    explicit FmCard(const Pc& pc) : pc_(pc) {}
    FmCard(const FmCard&) = delete;
    FmCard& operator=(const FmCard&) = delete;

    // The number of chip samples that begin before PC time t.
    static constexpr uint64_t samples_before(PitTime t) {
        return (t * Opl2::kSampleRate + kPitHz - 1) / kPitHz;
    }

    void out8(uint16_t port, uint8_t value, PitTime now) override;
    uint8_t in8(uint16_t port, PitTime now) override;

    // On the PC's clock the whole state goes back; on an audio device's clock the chip and
    // the latches do, and the device's timeline goes on.
    void copy_state(FmCardState& out) const;
    void restore_state(const FmCardState& state);

    // ---- on the PC's clock (headless) ----
    // Where the samples go; nullptr: nowhere, only the timers run.
    void record_to(SampleSink* sink);
    // Renders up to PC time `now`, as at the end of a run.
    void catch_up(PitTime now);

    // ---- on an audio device's clock ----
    // From PC time `now` on, the device's thread renders the chip. Returns the chip's sample
    // then: the device's first.
    uint64_t start_device_clock(PitTime now);
    // Audio thread: the next n samples. No heap allocation.
    void render(int16_t* out, size_t n);

  private:
    void follow_pc_clock(PitTime now);
    void note_main_access(PitTime now);
    void run_ahead(uint64_t target);

    const Pc& pc_;
    mutable std::mutex mutex_;
    Opl2 chip_;
    std::array<uint8_t, 2> index_{};  // [0] the main program's latch, [1] the handlers'
    uint64_t rendered_ = 0;           // samples the chip has run through

    SampleSink* sink_ = nullptr;
    std::array<int16_t, 512> scratch_{};

    bool device_clock_ = false;
    // Samples rendered ahead of the device, which it gets first.
    std::array<int16_t, kLeadSamples> lead_{};
    size_t lead_start_ = 0;
    size_t lead_count_ = 0;
    // The main program's last access: its PC time and the chip's sample then.
    PitTime mark_time_ = 0;
    uint64_t mark_sample_ = 0;
};

}  // namespace zog
