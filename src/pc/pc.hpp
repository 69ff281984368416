#pragma once
// The emulated PC: devices on the I/O bus, the A000 video window, interrupt
// vectors 8 and 9 with the interrupt lock, one clock in PIT counts, the BIOS
// and DOS services, and the seam to a host.
#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "pc/bios.hpp"
#include "pc/clock.hpp"
#include "pc/dos.hpp"
#include "pc/game_port.hpp"
#include "pc/host.hpp"
#include "pc/input_source.hpp"
#include "pc/interrupt_vector.hpp"
#include "pc/keyboard_controller.hpp"
#include "pc/keys.hpp"
#include "pc/machine_clock.hpp"
#include "pc/pic.hpp"
#include "pc/pit.hpp"
#include "pc/port_device.hpp"
#include "pc/vga.hpp"
#include "pc/video_watch.hpp"

namespace zog {

// All of the PC that a copy of the machine holds: the devices, the BIOS's data, the
// vectors and the clock. The DOS's files, the host's wiring and the interrupt lock stay
// outside it; a copy is taken and put back with interrupts enabled and no handler running.
struct PcState {
    Vga vga;
    Pit pit;
    Pic pic;
    KeyboardController kbc;
    GamePort game_port;
    BiosData bios;
    std::array<InterruptHandler, 256> vectors{};
    Timeline time;
    PitTime next_event = 0;
    uint64_t frame = 0;
    PitTime frame_began = 0;      // when the latest retrace began
    bool status_polling = false;  // the last access was a read of input status 1
    IndexedFrame shown{};
    bool shown_pending = false;  // a retrace has passed that shown does not show yet
};

struct PcConfig {
    std::string directory = ".";  // DOS's current directory
    uint32_t start_seconds = 0;   // time of day at power-on, seconds since midnight
};

class Pc {
  public:
    // One iteration of a counted busy loop (an empty LOOP) costs one PIT count.
    static constexpr uint32_t kSpinIterationCounts = 1;

    explicit Pc(PcConfig config = {});
    // A run stopped inside a section with interrupts disabled leaves the lock taken.
    ~Pc();
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    // ---- what the program sees ----
    void out8(uint16_t port, uint8_t value);
    // OUT DX, AX: the low byte to the port, the high byte to the next one.
    void out16(uint16_t port, uint16_t value);
    uint8_t in8(uint16_t port);

    void video_write(uint16_t offset, uint8_t value) {
        s_.status_polling = false;
        if (video_watch_) video_watch_->video_written(offset, value);
        s_.vga.write(offset, value);
    }
    uint8_t video_read(uint16_t offset) {
        s_.status_polling = false;
        return s_.vga.read(offset);
    }

    // The processor's interrupt flag. Clearing it takes the interrupt lock and
    // setting it releases the lock and takes the interrupts that fell due.
    // Inside a handler (which always holds the lock) both are no-ops.
    void cli();
    void sti();
    bool interrupts_enabled() const;
    void restore_interrupts(bool enabled) { enabled ? sti() : cli(); }

    // Time passes while the program waits; interrupts that fall due are taken.
    void advance(uint32_t counts);
    // A counted busy loop of `iterations` empty iterations.
    void spin(uint32_t iterations) { advance(iterations * kSpinIterationCounts); }
    // The caller is an interrupt handler (on this thread).
    bool in_interrupt() const;
    // The program polls the keyboard without a retrace wait: a little PC time
    // passes and the host gets to handle its events.
    void idle_poll();

    // The vectors are read and written under the interrupt lock: a handler on the
    // audio thread may change vector 8 while the main program reads it.
    InterruptHandler vector(int n) const;
    void set_vector(int n, InterruptHandler h);
    // Calls the routine h as an interrupt would (a handler chaining to the one it replaced).
    void run_routine(InterruptHandler h);

    Bios& bios() { return bios_; }
    Dos& dos() { return dos_; }

    // ---- devices, for the hosts and tests ----
    Vga& vga() { return s_.vga; }
    Pit& pit() { return s_.pit; }
    Pic& pic() { return s_.pic; }
    KeyboardController& keyboard_controller() { return s_.kbc; }
    GamePort& game_port() { return s_.game_port; }
    void attach_fm(PortDevice* device) { fm_ = device; }

    // ---- the machine as a value ----
    // Taken and put back by the main program, together with whatever `also` copies (the
    // program's records, the card's chip), holding the interrupt lock so that no handler on
    // the audio thread runs halfway through the copy.
    template <class F>
    void copy_state(PcState& out, F also) const {
        locked([&] {
            out = s_;
            also();
        });
    }
    template <class F>
    void restore_state(const PcState& state, F also) {
        locked([&] {
            const PitTime device_was = clock_.device();
            s_ = state;
            clock_.times_restored(device_was, s_.pit);
            also();
        });
        // The next event depends on the input source attached now, not the copy's.
        reschedule();
    }

    PitTime now() const { return clock_.main(); }
    uint64_t frame() const { return s_.frame; }
    // The picture of the latest retrace.
    const IndexedFrame& shown_frame() const;
    void shown_rgb(RgbFrame& out) const { s_.vga.to_rgb(shown_frame(), out); }
    // A host that looks at the picture only from Host::retrace can have it scanned out only
    // when it looks, at the same moment and so to the same picture.
    void scan_out_on_demand(bool on) { scan_out_on_demand_ = on; }

    // ---- the host side ----
    void attach_host(Host* host) { host_ = host; }
    // What runs the program's interrupt routines; nullptr: they do nothing.
    void attach_routines(InterruptRoutines* routines);
    // A key goes down (again, for auto-repeat) or up; its scan codes queue in
    // the keyboard controller. Ignored while an input source is attached.
    void key(Key k, bool down);
    // A stick's new position and buttons (connecting it), as the host sees it.
    // Ignored while an input source is attached.
    void set_stick(int s, const Stick& state);
    // The source's events arrive at their times until it ends; then it is
    // detached, the host is told, and input is the host's again.
    void attach_input_source(InputSource* source);
    // Whether a source has the input now (a demo being replayed).
    bool replaying() const { return source_ != nullptr; }
    void attach_event_tap(EventTap* tap) { tap_ = tap; }
    // Sees every write of the A000 window; nullptr: none.
    void attach_video_watch(VideoWatch* watch) { video_watch_ = watch; }
    // The timer's IRQ 0 is driven by the main clock unless the audio device
    // runs the PIT in its own callback (it then calls run_pit_interrupt). The
    // PIT's own clock then goes on from the main clock's time of the switch, and
    // the device's samples are counted on from `samples_at`.
    void drive_timer_from_device(uint64_t samples_at);
    void drive_timer_from_main_clock();
    const MachineClock& clock() const { return clock_; }
    // The device's thread: n more samples have been handed to the device.
    void device_samples_handed(uint64_t n) { clock_.samples_handed(n); }
    // For the audio device: when the PIT raises IRQ 0 next, on the PIT's clock.
    PitTime next_pit_interrupt() const;
    // From another thread: take the interrupt lock, let the PIT's clock reach
    // its next interrupt and run IRQ 0's handler there. Such a handler reaches
    // the PIT, the interrupt controller and the FM card (at the PIT's time);
    // the rest of the PC belongs to the main thread, and its busy waits take
    // no main-clock time.
    void run_pit_interrupt();

    void request_shutdown() { shutdown_requested_ = true; }
    // The program has begun its own shutdown: a request from now on has
    // nothing left to cut short, so it is never raised.
    void shutdown_begun() { shutdown_raised_ = true; }
    void request_power_off() { power_off_requested_ = true; }

  private:
    bool can_deliver() const { return if_ && !in_interrupt(); }
    // Runs f holding the interrupt lock, taking it unless this context holds it.
    template <class F>
    auto locked(F f) const {
        if (in_interrupt() || !if_) return f();
        std::lock_guard guard(lock_);
        return f();
    }
    // A read of input status 1 by the main program.
    uint8_t read_input_status();
    void deliver_pending();
    // With the lock held: enter IRQ irq's handler.
    void run_handler_locked(int irq);
    void run_events_due();
    void reschedule();
    void check_requests();
    void inject(Key k, bool down);
    void run_source_due();
    void place_stick(int s, const Stick& state);

    // mutable: the picture of a retrace is scanned out when first looked at.
    mutable PcState s_;
    MachineClock clock_{s_.time};
    Bios bios_;
    Dos dos_;
    PortDevice* fm_ = nullptr;
    Host* host_ = nullptr;
    InterruptRoutines* routines_ = nullptr;

    mutable std::mutex lock_;
    bool if_ = true;  // main thread's interrupt flag

    bool scan_out_on_demand_ = false;

    InputSource* source_ = nullptr;
    EventTap* tap_ = nullptr;
    VideoWatch* video_watch_ = nullptr;

    std::atomic<bool> shutdown_requested_{false};
    bool shutdown_raised_ = false;
    std::atomic<bool> power_off_requested_{false};
};

}  // namespace zog
