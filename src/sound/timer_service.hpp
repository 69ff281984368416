#pragma once
// The timer service: INT 8 taken over and shared. Clients register callbacks, each with its
// own period in PIT counts; the PIT runs at the shortest period asked for, and each
// interrupt counts every callback's period down and calls those that fell due. The system's
// own handler is the client in slot 0, at 65,536 counts, so the system clock keeps 18.2 Hz.
#include <array>
#include <cstdint>

#include "pc/interrupt_vector.hpp"

namespace zog {

class Pc;

// A client's callback, named by an id so that a copy of the records calls what the original
// does. The system's handler is the service's own; the others are called through
// TimerClients. The ids are bytes: a test's clients may use any value past the named ones.
enum class TimerClient : uint8_t {
    none,
    system_handler,
    sequencer_tick,
    music_fade,
};

// Calls the clients' callbacks, in the timer interrupt with the interrupt lock held.
class TimerClients {
  public:
    virtual void call(Pc& pc, TimerClient client) = 0;

  protected:
    ~TimerClients() = default;
};

inline constexpr int kTimerSlots = 16;
inline constexpr uint32_t kSystemTimerPeriod = 65536;
inline constexpr uint16_t kFreeHandle = 0x8000;
// What timer_add returns when all slots are in use; the other operations ignore it.
inline constexpr uint16_t kNoTimerHandle = 0xFFFF;

struct TimerSlot {
    uint32_t period = 0;    // reload value in PIT counts
    int32_t countdown = 0;  // counts left until the callback is due
    bool due = false;
    TimerClient client{};
    uint16_t handle = 0;
};

struct TimerService {
    std::array<TimerSlot, kTimerSlots> slots{};
    std::array<uint16_t, kTimerSlots> handle_slot{};  // slot of each handle, or kFreeHandle
    uint16_t last_slot = 0;                           // slots 0..last_slot are in use
    uint32_t elapsed_period = kSystemTimerPeriod;     // the interval ending at the next interrupt
    uint32_t pit_period = kSystemTimerPeriod;         // the shortest period: the PIT's divisor
    uint16_t programmed_divisor = 0;                  // last written to the PIT, 0 for 65,536
    InterruptHandler saved_vector{};
    bool installed = false;
};

// Installs the service's handler as InterruptHandler::timer_service, which the program
// runs as timer_interrupt on its records.
void timer_install(Pc& pc, TimerService& t);
void timer_uninstall(Pc& pc, TimerService& t);
// Callable from the main program and from inside a callback.
uint16_t timer_add(Pc& pc, TimerService& t, TimerClient client, uint32_t period);
void timer_remove(Pc& pc, TimerService& t, uint16_t handle);
void timer_set_period(Pc& pc, TimerService& t, uint16_t handle, uint32_t period);
// INT 8: counts every client's period down and calls those that fell due.
void timer_interrupt(Pc& pc, TimerService& t, TimerClients& clients);

}  // namespace zog
