/*
 * Moves the emulated PC's time forward and hands out what falls due on the way. Port reads, status
 * polls and idle polls go through advance(), which steps the main clock from event to event;
 * run_events_due() raises the timer request, starts frames and feeds replayed input, and
 * deliver_pending() runs the handlers. s_.next_event lets advance() take a short path, so code
 * that changes what is due must lower or recompute it. The interrupt lock is not recursive: the
 * main thread holds it while if_ is false, and a handler's thread holds it while the handler runs.
 */
#include "pc/pc.hpp"

#include <algorithm>

#include "pc/pc_exceptions.hpp"
#include "pc/port_map.hpp"
#include "pc/ports.hpp"

namespace zog {

Pc::Pc(PcConfig config) : bios_(*this, s_.bios), dos_(*this, config.directory) {
    dos_.set_start_time(config.start_seconds);
    s_.vectors[8] = InterruptHandler::system_timer;
    s_.vectors[9] = InterruptHandler::system_keyboard;
    s_.pit.reset(0);
    // Comes last because it reads the first timer interrupt, which reset(0) has just set.
    reschedule();
}

Pc::~Pc() {
    // Destroying a mutex that is still locked is undefined behaviour.
    if (!if_) lock_.unlock();
}

// ---- ports ----

void Pc::out8(uint16_t port, uint8_t value) {
    const PortEntry entry = port_entry(port);
    const bool on_device = clock_.on_device();
    if (on_device && !entry.audio_thread) return;
    if (!on_device) s_.status_polling = false;
    switch (entry.device) {
        case BusDevice::vga:
            s_.vga.out8(port, value);
            break;
        case BusDevice::pit:
            locked([&] { s_.pit.out8(port, value, clock_.timer_time()); });
            if (!on_device) reschedule();
            break;
        case BusDevice::pic:
            locked([&] { s_.pic.out8(port, value); });
            // An end of interrupt may let a waiting one through.
            if (!on_device) s_.next_event = s_.time.main;
            break;
        case BusDevice::game_port:
            s_.game_port.write(s_.time.main);
            break;
        case BusDevice::fm:
            if (fm_) fm_->out8(port, value, clock_.card_time());
            break;
        case BusDevice::keyboard:
        case BusDevice::none:
            break;
    }
}

void Pc::out16(uint16_t port, uint16_t value) {
    // Low byte first, so an index/data pair gets its index before its data: 0x0F02 to 0x3C4
    // selects 2, then writes 0x0F to 0x3C5.
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Pc::in8(uint16_t port) {
    const PortEntry entry = port_entry(port);
    const bool on_device = clock_.on_device();
    if (on_device) {
        if (!entry.audio_thread) return 0xFF;
    } else if (port == vga::kInputStatus1) {
        return read_input_status();
    } else {
        s_.status_polling = false;
        // Time is charged before the device is read, so the value returned already reflects events
        // and handlers that fell due during the access.
        advance(kPortReadCounts);
    }
    switch (entry.device) {
        case BusDevice::vga:
            return s_.vga.in8(port, s_.time.main);
        case BusDevice::pit:
            return locked([&] { return s_.pit.in8(port, clock_.timer_time()); });
        case BusDevice::pic:
            return locked([&] { return s_.pic.in8(port); });
        case BusDevice::keyboard:
            if (port == io::kKeyboardStatus) return s_.kbc.status();
            {
                const uint8_t v = s_.kbc.read_data();
                s_.next_event = s_.time.main;
                return v;
            }
        case BusDevice::game_port:
            return s_.game_port.read(s_.time.main);
        case BusDevice::fm:
            return fm_ ? fm_->in8(port, clock_.card_time()) : 0xFF;
        case BusDevice::none:
            break;
    }
    return 0xFF;
}

uint8_t Pc::read_input_status() {
    // A status read straight after another one is a program spinning on the retrace bit:
    // the time until the bit next changes passes at once, as it would read by read. The
    // first read of a run costs one read.
    if (s_.status_polling) {
        const PitTime began = s_.frame_began;
        // Inside the retrace the next change is its end, otherwise the start of the next frame.
        // advance() also runs an event lying exactly on its target, so frame_began is up to date
        // when the bit is computed.
        const PitTime edge = s_.time.main - began < kRetraceCounts ? began + kRetraceCounts
                                                                   : frame_start(s_.frame + 1);
        advance(uint32_t(edge - s_.time.main));
    } else {
        advance(kPortReadCounts);
    }
    // Set only after advance(), since a handler run in there may touch a port and clear it.
    s_.status_polling = true;
    // The retrace that began the current frame lasts kRetraceCounts.
    return s_.vga.input_status(s_.time.main - s_.frame_began < kRetraceCounts);
}

// ---- interrupts ----

InterruptHandler Pc::vector(int n) const {
    return locked([&] { return s_.vectors[n & 0xFF]; });
}

void Pc::set_vector(int n, InterruptHandler h) {
    locked([&] { s_.vectors[n & 0xFF] = h; });
}

void Pc::attach_routines(InterruptRoutines* routines) {
    locked([&] { routines_ = routines; });
}

void Pc::run_routine(InterruptHandler h) {
    switch (h) {
        case InterruptHandler::none:
            return;
        case InterruptHandler::system_timer:
            return bios_.int8();
        case InterruptHandler::system_keyboard:
            return bios_.int9();
        default:
            if (routines_) routines_->run(*this, h);
    }
}

bool Pc::in_interrupt() const {
    return clock_.in_handler();
}

bool Pc::interrupts_enabled() const {
    // if_ stays true while deliver_pending() runs a handler, so the flag alone would give the
    // wrong answer there.
    return in_interrupt() ? false : if_;
}

void Pc::cli() {
    if (in_interrupt() || !if_) return;
    // Waits for a handler running on the audio thread to finish.
    lock_.lock();
    if_ = false;
}

void Pc::sti() {
    if (in_interrupt() || if_) return;
    if_ = true;
    lock_.unlock();
    // Needs if_ set and the lock free: it tests the one and takes the other for each interrupt.
    deliver_pending();
}

void Pc::run_handler_locked(int irq) {
    // Acknowledged first, so the handler's end of interrupt finds the in-service bit set. IRQ 0
    // uses vector 8, IRQ 1 vector 9.
    s_.pic.acknowledge(irq);
    run_routine(s_.vectors[8 + irq]);
}

void Pc::deliver_pending() {
    if (!can_deliver()) return;
    for (;;) {
        std::lock_guard guard(lock_);
        if (s_.kbc.fill_output()) s_.pic.raise(1);
        int irq = s_.pic.deliverable();
        if (irq < 0 || (irq == 0 && clock_.device_drives_timer())) return;
        // Declared after guard and so destroyed before it: the handler context ends while the lock
        // is still held. The lock is taken afresh for each interrupt.
        const MachineClock::Handler handler = clock_.enter_handler();
        run_handler_locked(irq);
    }
}

void Pc::drive_timer_from_device(uint64_t samples_at) {
    locked([&] { clock_.drive_timer(true, samples_at); });
    reschedule();
}

void Pc::drive_timer_from_main_clock() {
    locked([&] { clock_.drive_timer(false, clock_.device_samples()); });
    reschedule();
}

PitTime Pc::next_pit_interrupt() const {
    // Takes the lock unconditionally, so a thread that already holds it must not call this.
    std::lock_guard guard(lock_);
    return s_.pit.next_interrupt();
}

void Pc::run_pit_interrupt() {
    std::lock_guard guard(lock_);
    // Reads the interrupt's time before interrupt_raised() moves it on by one divisor.
    const MachineClock::Handler handler = clock_.enter_device_interrupt(s_.pit.next_interrupt());
    s_.pit.interrupt_raised();
    run_handler_locked(0);
}

// ---- time ----

void Pc::reschedule() {
    // A next frame always exists, so next_event has a finite bound even without a timer or input
    // source.
    PitTime next = frame_start(s_.frame + 1);
    if (!clock_.device_drives_timer()) next = std::min(next, s_.pit.next_interrupt());
    if (source_)
        if (const std::optional<PitTime> t = source_->next_time()) next = std::min(next, *t);
    s_.next_event = next;
}

const IndexedFrame& Pc::shown_frame() const {
    if (s_.shown_pending) {
        s_.vga.scan_out(s_.shown);
        s_.shown_pending = false;
    }
    return s_.shown;
}

void Pc::run_events_due() {
    run_source_due();
    // One tick and one frame at most per call. If another is already due, reschedule() leaves
    // next_event in the past and advance() calls again.
    if (!clock_.device_drives_timer() && s_.pit.next_interrupt() <= s_.time.main) {
        s_.pit.interrupt_raised();
        s_.pic.raise(0);
    }
    if (frame_start(s_.frame + 1) <= s_.time.main) {
        ++s_.frame;
        s_.frame_began = frame_start(s_.frame);
        s_.vga.latch_start_address();
        s_.shown_pending = true;
        // Scanned out now, before the program runs on and can change video memory.
        if (!scan_out_on_demand_) shown_frame();
        reschedule();
        if (host_) host_->retrace(*this);
    }
    reschedule();
}

void Pc::advance(uint32_t counts) {
    if (clock_.on_device()) return;
    const PitTime target = s_.time.main + counts;
    const bool attention =
        power_off_requested_.load(std::memory_order_relaxed) ||
        (shutdown_requested_.load(std::memory_order_relaxed) && !shutdown_raised_);
    if (target < s_.next_event && s_.kbc.queued() == 0 && !attention) {
        s_.time.main = target;
        return;
    }
    // From 100 to a target of 200 with an event at 150, the clock stops at 150, the event's
    // handler runs there, and the clock then goes on to 200. A handler may itself spend time and
    // pass the target, so the clock is only ever moved forward.
    for (;;) {
        deliver_pending();
        if (s_.next_event > target) break;
        if (s_.time.main < s_.next_event) s_.time.main = s_.next_event;
        run_events_due();
    }
    if (s_.time.main < target) s_.time.main = target;
    deliver_pending();
    check_requests();
}

void Pc::idle_poll() {
    // Time passed with other work: the next status read is not a spin.
    s_.status_polling = false;
    advance(kIdlePollCounts);
    if (host_) host_->idle(*this);
    // Keys the host has just queued raise their interrupt now, not at the next wait.
    deliver_pending();
    check_requests();
}

void Pc::check_requests() {
    // Nothing is thrown out of a handler; the request stays set for a later check. Power-off may
    // unwind with interrupts disabled, while a shutdown waits until they are enabled.
    if (in_interrupt()) return;
    if (power_off_requested_) throw PowerOff{};
    if (shutdown_requested_ && !shutdown_raised_ && if_) {
        shutdown_raised_ = true;
        throw ShutdownRequested{};
    }
}

// ---- input ----

void Pc::inject(Key k, bool down) {
    const KeyInfo& info = key_info(k);
    if (info.grey) s_.kbc.receive(0xE0);
    // The release code is the make code with bit 7 set: a grey key with make code 0x48 sends 0xE0
    // 0xC8 when released.
    s_.kbc.receive(down ? info.make : uint8_t(info.make | 0x80));
    if (tap_) tap_->input_event({s_.time.main, k, down});
    s_.next_event = s_.time.main;
}

void Pc::key(Key k, bool down) {
    if (source_) return;
    inject(k, down);
}

void Pc::place_stick(int s, const Stick& state) {
    s_.game_port.stick(s) = state;
    // Key{} and false merely fill the key fields; run_source_due() recognises a stick event by its
    // index being 0 or more.
    if (tap_) tap_->input_event({s_.time.main, Key{}, false, s, state});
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
        // No time means the source has ended. Events already due are all taken in this one call,
        // through inject() and place_stick(), which skip the check that shuts out the host's
        // input.
        const std::optional<PitTime> t = source_->next_time();
        if (t && *t > s_.time.main) return;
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
        // source_ is cleared first, so the host may attach another source from this call; the loop
        // then goes on with that one.
        if (host_) host_->input_ended(*this);
    }
}

}  // namespace zog
