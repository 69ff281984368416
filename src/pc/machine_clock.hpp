#pragma once
// The machine's time, in one place. The main program runs on the main clock, which moves
// as the program spends time. While an audio device drives the timer, the timer runs on the
// device's timeline instead: the device's thread counts the samples it is handed and moves
// the timer from one IRQ 0 to the next, and a handler it enters reaches the timer, the
// interrupt controller and the FM card at that time. Every device asks this clock which
// time an access happens at.
#include <atomic>
#include <cstdint>
#include <thread>

#include "pc/clock.hpp"
#include "pc/pit.hpp"

namespace zog {

// The times as a copy of the machine holds them.
struct Timeline {
    PitTime main = 0;    // the main clock
    PitTime device = 0;  // the timer's time on the audio device's timeline, exact to the count
};

class MachineClock {
  public:
    // The times live in the machine's state, which a copy puts back as a whole.
    explicit MachineClock(Timeline& times) : t_(times) {}
    MachineClock(const MachineClock&) = delete;
    MachineClock& operator=(const MachineClock&) = delete;

    PitTime main() const { return t_.main; }
    PitTime device() const { return t_.device; }
    bool device_drives_timer() const { return device_drives_timer_; }
    // Samples at the chip's rate handed to the audio device, counted from power-on.
    uint64_t device_samples() const { return samples_.load(); }
    // The device's thread: n more samples have been handed to the device.
    void samples_handed(uint64_t n) { samples_.fetch_add(n); }

    // ---- who is running (the caller holds the interrupt lock to change it) ----
    // An interrupt handler is running on the calling thread.
    bool in_handler() const {
        return depth_.load() > 0 && thread_.load() == std::this_thread::get_id();
    }
    // The caller is a handler the audio device entered: it reaches only the devices that
    // run on the device's timeline, and takes no main-clock time.
    bool on_device() const { return in_handler() && entered_by_device_; }

    // ---- the time an access happens at ----
    PitTime timer_time() const { return device_drives_timer_ || on_device() ? t_.device : t_.main; }
    PitTime card_time() const { return on_device() ? t_.device : t_.main; }

    // ---- switching and moving, under the interrupt lock ----
    // The device's timeline goes on from the main clock's time of the switch, the device
    // from sample `samples_at`.
    void drive_timer(bool from_device, uint64_t samples_at) {
        device_drives_timer_ = from_device;
        t_.device = t_.main;
        samples_ = samples_at;
    }
    // The machine's times have been put back from a copy, `device_was` the device's time
    // before. A device that drives the timer goes on along its own timeline: the timer
    // keeps its place in the copy, counted from the device's present.
    void times_restored(PitTime device_was, Pit& pit) {
        if (!device_drives_timer_) return;
        pit.move_clock(t_.device, device_was);
        t_.device = device_was;
    }

    // A handler runs for as long as the returned guard lives. One the audio device enters
    // runs at `at` on the device's timeline.
    class Handler {
      public:
        ~Handler() {
            --clock_.depth_;
            clock_.entered_by_device_ = was_device_;
        }
        Handler(const Handler&) = delete;
        Handler& operator=(const Handler&) = delete;

      private:
        friend class MachineClock;
        Handler(MachineClock& clock, bool by_device)
            : clock_(clock), was_device_(clock.entered_by_device_) {
            clock_.entered_by_device_ = by_device || was_device_;
            clock_.thread_ = std::this_thread::get_id();
            ++clock_.depth_;
        }
        MachineClock& clock_;
        bool was_device_;
    };
    Handler enter_handler() { return Handler(*this, false); }
    Handler enter_device_interrupt(PitTime at) {
        t_.device = at;
        return Handler(*this, true);
    }

  private:
    Timeline& t_;
    bool device_drives_timer_ = false;
    bool entered_by_device_ = false;  // the running handler was entered by the audio device
    std::atomic<int> depth_{0};
    std::atomic<std::thread::id> thread_{};
    std::atomic<uint64_t> samples_{0};
};

}  // namespace zog
