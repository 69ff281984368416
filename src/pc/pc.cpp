/*
 * Runs the emulated machine on one clock, now_, which moves only in advance; port reads, busy
 * loops and idle polls pass their time through it. next_event_ holds the earliest time something
 * is due, so advance can jump ahead below it and otherwise alternates between run_events_due,
 * which raises requests, and deliver_pending, which runs handlers. Another thread may enter IRQ
 * 0's handler through run_pit_interrupt. lock_ keeps that apart from main-thread handlers and cli
 * sections, and its port accesses take the foreign_ paths, which use pit_clock_ in place of now_.
 */
#include "pc/pc.hpp"

#include <algorithm>

#include "pc/pc_exceptions.hpp"
#include "pc/ports.hpp"

namespace zog {

// bios_ and dos_ get *this before vectors_ and the clock members, declared after them, are
// constructed. The vectors can therefore be filled only in the body.
Pc::Pc(PcConfig config) : bios_(*this), dos_(*this, config.directory) {
    dos_.set_start_time(config.start_seconds);
    vectors_[8] = bios_.timer_handler();
    vectors_[9] = bios_.keyboard_handler();
    pit_.reset(0);
    reschedule();
}

Pc::~Pc() {
    // Destroying a std::mutex that is still locked is undefined behaviour.
    if (!if_) lock_.unlock();
}

// ---- ports ----

void Pc::out8(uint16_t port, uint8_t value) {
    if (in_foreign_handler()) return foreign_out8(port, value);
    status_polling_ = false;
    if (port >= io::kVgaFirst && port <= io::kVgaLast) {
        vga_.out8(port, value);
    } else if (port >= io::kPitChannel0 && port <= io::kPitControl) {
        locked([&] { pit_.out8(port, value, pit_time()); });
        // A new count moves the next IRQ 0, so the cached event time has to be worked out again.
        reschedule();
    } else if (port == io::kPicCommand || port == io::kPicMask) {
        locked([&] { pic_.out8(port, value); });
        next_event_ = now_;  // an end of interrupt may let a waiting one through
    } else if (port == io::kGamePort) {
        game_port_.write(now_);
    } else if ((port == io::kFmIndex || port == io::kFmData) && fm_) {
        fm_->out8(port, value, now_);
    }
}

// The caller already holds the lock through run_pit_interrupt, so the devices are reached
// directly; locking again would deadlock.
void Pc::foreign_out8(uint16_t port, uint8_t value) {
    if (port >= io::kPitChannel0 && port <= io::kPitControl) {
        pit_.out8(port, value, pit_clock_);
    } else if (port == io::kPicCommand || port == io::kPicMask) {
        pic_.out8(port, value);
    } else if ((port == io::kFmIndex || port == io::kFmData) && fm_) {
        fm_->out8(port, value, pit_clock_);
    }
}

void Pc::out16(uint16_t port, uint16_t value) {
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Pc::in8(uint16_t port) {
    if (in_foreign_handler()) return foreign_in8(port);
    if (port == vga::kInputStatus1) {
        // A status read straight after another one is a program spinning on
        // the retrace bit: the time until the bit next changes passes at once,
        // as it would read by read. The first read of a run costs one read.
        if (status_polling_) {
            // Inside the retrace the edge is its end, where the bit reads 0; after it, the edge is
            // the next frame's start, where it reads 1. With a frame begun at 1000, a repeated
            // read at 1010 jumps to 1000 + kRetraceCounts.
            const PitTime began = frame_began_;
            const PitTime edge =
                now_ - began < kRetraceCounts ? began + kRetraceCounts : frame_start(frame_ + 1);
            advance(uint32_t(edge - now_));
        } else {
            advance(kPortReadCounts);
        }
        // Set after the advance, because a handler run during it may have cleared the flag with
        // its own port accesses.
        status_polling_ = true;
        // The retrace that began the current frame lasts kRetraceCounts.
        return vga_.input_status(now_ - frame_began_ < kRetraceCounts);
    }
    status_polling_ = false;
    advance(kPortReadCounts);
    if (port >= io::kVgaFirst && port <= io::kVgaLast) return vga_.in8(port, now_);
    if (port >= io::kPitChannel0 && port <= io::kPitControl)
        return locked([&] { return pit_.in8(port, pit_time()); });
    if (port == io::kPicCommand || port == io::kPicMask)
        return locked([&] { return pic_.in8(port); });
    if (port == io::kKeyboardData) {
        uint8_t v = kbc_.read_data();
        // Sends the next advance down its slow path, where deliver_pending asks the keyboard
        // controller again for a waiting scan code.
        next_event_ = now_;
        return v;
    }
    if (port == io::kKeyboardStatus) return kbc_.status();
    if (port == io::kGamePort) return game_port_.read(now_);
    if ((port == io::kFmIndex || port == io::kFmData) && fm_) return fm_->in8(port, now_);
    return 0xFF;
}

uint8_t Pc::foreign_in8(uint16_t port) {
    if (port >= io::kPitChannel0 && port <= io::kPitControl) return pit_.in8(port, pit_clock_);
    if (port == io::kPicCommand || port == io::kPicMask) return pic_.in8(port);
    if ((port == io::kFmIndex || port == io::kFmData) && fm_) return fm_->in8(port, pit_clock_);
    return 0xFF;
}

// ---- interrupts ----

InterruptVector Pc::vector(int n) const {
    return locked([&] { return vectors_[n & 0xFF]; });
}

void Pc::set_vector(int n, InterruptVector v) {
    locked([&] { vectors_[n & 0xFF] = v; });
}

bool Pc::in_interrupt() const {
    // Both tests are needed: the depth alone may belong to a handler on the other thread, and the
    // thread id stays set after a handler has left.
    return handler_depth_.load() > 0 && handler_thread_.load() == std::this_thread::get_id();
}

bool Pc::interrupts_enabled() const {
    return in_interrupt() ? false : if_;
}

void Pc::cli() {
    if (in_interrupt() || !if_) return;
    // The mutex is not recursive, hence the early return when interrupts are already off. One sti
    // undoes any number of cli calls.
    lock_.lock();
    if_ = false;
}

void Pc::sti() {
    if (in_interrupt() || if_) return;
    if_ = true;
    // The lock must be free before deliver_pending, which takes it again for each handler.
    lock_.unlock();
    deliver_pending();
}

void Pc::run_handler_locked(int irq) {
    // The id is stored before the depth rises. Otherwise the main thread, having run the previous
    // handler, could see its own id with a depth of 1 while the audio thread enters, and take
    // itself to be in the interrupt.
    handler_thread_ = std::this_thread::get_id();
    ++handler_depth_;
    struct Leave {
        std::atomic<int>& depth;
        ~Leave() { --depth; }
    } leave{handler_depth_};
    // Done before the call so that the handler's end of interrupt finds an in-service bit to
    // clear. IRQ 0 then runs vector 8 and IRQ 1 vector 9.
    pic_.acknowledge(irq);
    vectors_[8 + irq]();
}

void Pc::deliver_pending() {
    if (!can_deliver()) return;
    // Takes one interrupt per turn and lets go of the lock in between. A handler that sends no end
    // of interrupt stays in service, which makes deliverable return -1 and ends the loop.
    for (;;) {
        std::lock_guard guard(lock_);
        if (kbc_.fill_output()) pic_.raise(1);
        int irq = pic_.deliverable();
        if (irq < 0 || (irq == 0 && !pit_on_main_clock_)) return;
        run_handler_locked(irq);
    }
}

void Pc::set_pit_on_main_clock(bool on) {
    locked([&] {
        pit_on_main_clock_ = on;
        pit_clock_ = now_;
    });
    reschedule();
}

PitTime Pc::next_pit_interrupt() const {
    // Locks unconditionally, unlike locked(), so it must not be called from a handler or between
    // cli and sti.
    std::lock_guard guard(lock_);
    return pit_.next_interrupt();
}

void Pc::run_pit_interrupt() {
    std::lock_guard guard(lock_);
    // Read before interrupt_raised moves it on: with the next interrupt at 65536 and a divisor of
    // 65536, the handler runs at 65536 while the following one is set to 131072.
    pit_clock_ = pit_.next_interrupt();
    pit_.interrupt_raised();
    foreign_ = true;
    struct Leave {
        bool& foreign;
        ~Leave() { foreign = false; }
    } leave{foreign_};
    // On return or exception, foreign_ is reset before the guard releases the lock, as locals are
    // destroyed in reverse order.
    run_handler_locked(0);
}

// ---- time ----

void Pc::reschedule() {
    // Takes the earliest candidate. Too late a value would let advance jump over an event, while
    // too early a one, such as now_, only costs an extra check.
    PitTime next = frame_start(frame_ + 1);
    if (pit_on_main_clock_) next = std::min(next, pit_.next_interrupt());
    if (source_)
        if (const std::optional<PitTime> t = source_->next_time()) next = std::min(next, *t);
    next_event_ = next;
}

void Pc::run_events_due() {
    run_source_due();
    // Raises one interrupt per call. If the PIT is several periods behind, next_event_ stays due
    // and advance comes back, delivering between the raises.
    if (pit_on_main_clock_ && pit_.next_interrupt() <= now_) {
        pit_.interrupt_raised();
        pic_.raise(0);
    }
    if (frame_start(frame_ + 1) <= now_) {
        ++frame_;
        frame_began_ = frame_start(frame_);
        vga_.latch_start_address();
        vga_.scan_out(shown_);
        // Brings next_event_ up to date before the host's callback gets the Pc; the call at the
        // end picks up whatever the callback changed.
        reschedule();
        if (host_) host_->retrace(*this);
    }
    reschedule();
}

void Pc::advance(uint32_t counts) {
    if (in_foreign_handler()) return;
    const PitTime target = now_ + counts;
    const bool attention =
        power_off_requested_.load(std::memory_order_relaxed) ||
        (shutdown_requested_.load(std::memory_order_relaxed) && !shutdown_raised_);
    // The comparison is strict, so an event due exactly at the target is run in this call.
    if (target < next_event_ && kbc_.queued() == 0 && !attention) {
        now_ = target;
        return;
    }
    for (;;) {
        deliver_pending();
        if (next_event_ > target) break;
        if (now_ < next_event_) now_ = next_event_;
        run_events_due();
    }
    // A handler may itself have advanced the clock past the target; time must not go back.
    if (now_ < target) now_ = target;
    deliver_pending();
    check_requests();
}

void Pc::idle_poll() {
    // Time passed with other work: the next status read is not a spin.
    status_polling_ = false;
    advance(kIdlePollCounts);
    if (host_) host_->idle(*this);
    // The host may have injected keys in its idle call.
    deliver_pending();
    check_requests();
}

void Pc::check_requests() {
    // Keeps these exceptions from being thrown inside a handler. Power-off does not wait for
    // interrupts to be enabled, but a shutdown request does.
    if (in_interrupt()) return;
    if (power_off_requested_) throw PowerOff{};
    if (shutdown_requested_ && !shutdown_raised_ && if_) {
        // Set before the throw, so that the program's shutdown path can go on waiting without a
        // second exception.
        shutdown_raised_ = true;
        throw ShutdownRequested{};
    }
}

// ---- input ----

void Pc::inject(Key k, bool down) {
    const KeyInfo& info = key_info(k);
    if (info.grey) kbc_.receive(0xE0);
    // A release is the make code with bit 7 set: 0x1E down becomes 0x9E up.
    kbc_.receive(down ? info.make : uint8_t(info.make | 0x80));
    if (tap_) tap_->input_event({now_, k, down});
    next_event_ = now_;
}

void Pc::key(Key k, bool down) {
    // Events from the source go to inject directly and so pass this check by.
    if (source_) return;
    inject(k, down);
}

void Pc::place_stick(int s, const Stick& state) {
    game_port_.stick(s) = state;
    if (tap_) tap_->input_event({now_, Key{}, false, s, state});
}

void Pc::set_stick(int s, const Stick& state) {
    if (source_) return;
    place_stick(s, state);
}

void Pc::attach_input_source(InputSource* source) {
    source_ = source;
    reschedule();
}

void Pc::run_source_due() {
    while (source_) {
        const std::optional<PitTime> t = source_->next_time();
        if (t && *t > now_) return;
        // take() may give nothing even though a time was due; the loop then simply asks for the
        // next time.
        if (t) {
            if (const std::optional<InputEvent> e = source_->take()) {
                if (e->stick >= 0)
                    place_stick(e->stick, e->state);
                else
                    inject(e->key, e->down);
            }
            continue;
        }
        // Ended: input goes back to the host.
        source_ = nullptr;
        // source_ is already null here, so the host may attach another source in this call, and
        // the loop goes on with it.
        if (host_) host_->input_ended(*this);
    }
}

}  // namespace zog
