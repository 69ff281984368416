/*
 * Runs the chip forward to match the time of port accesses and hands its samples to a sink or to
 * an audio thread. rendered_ counts how far the chip has run, on either clock. The private helpers
 * take no lock: they rely on the public method that calls them to hold mutex_, which is not
 * recursive. start_device_clock switches from follow_pc_clock to render, and samples run ahead
 * wait in a ring until render takes them.
 */
#include "pc/fm_card.hpp"

#include <algorithm>

#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

void FmCard::out8(uint16_t port, uint8_t value, PitTime now) {
    std::lock_guard guard(mutex_);
    const bool handler = pc_.in_interrupt();
    if (device_clock_) {
        if (!handler) note_main_access(now);
    } else {
        follow_pc_clock(now);
    }
    uint8_t& index = index_[handler ? 1 : 0];
    if (port == io::kFmIndex)
        index = value;
    else
        chip_.write(index, value);
}

uint8_t FmCard::in8(uint16_t port, PitTime now) {
    std::lock_guard guard(mutex_);
    const bool handler = pc_.in_interrupt();
    if (device_clock_) {
        if (!handler) {
            // With the mark at sample 5000 and 100 samples' time gone since, the chip is run to
            // 5100; if the device has already passed that, nothing is run.
            run_ahead(mark_sample_ + samples_before(now) - samples_before(mark_time_));
            note_main_access(now);
        }
    } else {
        follow_pc_clock(now);
    }
    // The data port reads nothing the chip drives: the bus floats high.
    return port == io::kFmIndex ? chip_.read_status() : 0xFF;
}

void FmCard::copy_state(FmCardState& out) const {
    std::lock_guard guard(mutex_);
    out.chip = chip_;
    out.index = index_;
    out.rendered = rendered_;
}

void FmCard::restore_state(const FmCardState& state) {
    std::lock_guard guard(mutex_);
    chip_ = state.chip;
    index_ = state.index;
    // On the device's clock the count must not jump back, as run-ahead targets are measured
    // against it.
    if (!device_clock_) rendered_ = state.rendered;
}

void FmCard::record_to(SampleSink* sink) {
    std::lock_guard guard(mutex_);
    sink_ = sink;
}

void FmCard::catch_up(PitTime now) {
    std::lock_guard guard(mutex_);
    if (!device_clock_) follow_pc_clock(now);
}

void FmCard::follow_pc_clock(PitTime now) {
    const uint64_t target = samples_before(now);
    // Also keeps the unsigned subtraction below from wrapping when the target lies behind.
    if (target <= rendered_) return;
    uint64_t left = target - rendered_;
    rendered_ = target;
    if (!sink_) {
        chip_.advance_timers(size_t(left));
        return;
    }
    while (left > 0) {
        const size_t n = size_t(std::min<uint64_t>(left, scratch_.size()));
        chip_.generate(scratch_.data(), n);
        sink_->samples(scratch_.data(), n);
        left -= n;
    }
}

uint64_t FmCard::start_device_clock(PitTime now) {
    std::lock_guard guard(mutex_);
    follow_pc_clock(now);
    device_clock_ = true;
    lead_start_ = lead_count_ = 0;
    note_main_access(now);
    return rendered_;
}

void FmCard::note_main_access(PitTime now) {
    mark_time_ = now;
    mark_sample_ = rendered_;
}

void FmCard::run_ahead(uint64_t target) {
    while (rendered_ < target && lead_count_ < lead_.size()) {
        const size_t end = (lead_start_ + lead_count_) % lead_.size();
        // One pass fills no further than the array's end: with an empty ring starting at 4000, 200
        // samples go in as 96 and then 104.
        const size_t room = std::min(lead_.size() - lead_count_, lead_.size() - end);
        const size_t n = size_t(std::min<uint64_t>(target - rendered_, room));
        chip_.generate(lead_.data() + end, n);
        lead_count_ += n;
        rendered_ += n;
    }
}

void FmCard::render(int16_t* out, size_t n) {
    std::lock_guard guard(mutex_);
    while (n > 0 && lead_count_ > 0) {
        const size_t k = std::min(n, std::min(lead_count_, lead_.size() - lead_start_));
        std::copy_n(lead_.data() + lead_start_, k, out);
        lead_start_ = (lead_start_ + k) % lead_.size();
        lead_count_ -= k;
        out += k;
        n -= k;
    }
    chip_.generate(out, n);
    // Samples from the ring were counted when run_ahead made them, so only the fresh ones are
    // added.
    rendered_ += n;
}

}  // namespace zog
