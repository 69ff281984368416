/*
 * Shares the timer interrupt among up to sixteen slots, kept packed from 0 to last_slot. Adding,
 * removing or retiming a slot changes only the records; the interrupt writes a changed divisor to
 * the PIT after its callbacks. Handles stay fixed while slots move, through handle_slot.
 * timer_install must come first, as it marks the handles free.
 */
#include "sound/timer_service.hpp"

#include "pc/pc.hpp"
#include "pc/ports.hpp"
#include "sound/interrupts_off.hpp"

namespace zog {

namespace {

constexpr uint8_t kChannel0Mode3 = 0x36;  // channel 0, low then high byte, square wave

void write_divisor(Pc& pc, uint16_t divisor) {
    pc.out8(io::kPitControl, kChannel0Mode3);
    pc.out8(io::kPitChannel0, uint8_t(divisor));
    pc.out8(io::kPitChannel0, uint8_t(divisor >> 8));
}

// Starting from the system's period keeps the result within 65,536, the PIT's longest.
uint32_t shortest_period(const TimerService& t) {
    uint32_t shortest = kSystemTimerPeriod;
    for (int s = 0; s <= t.last_slot; ++s)
        if (t.slots[size_t(s)].period < shortest) shortest = t.slots[size_t(s)].period;
    return shortest;
}

// Handle 0 is refused, so no client can remove or retime the system's slot; kNoTimerHandle fails
// the range test before it could index the table.
bool registered(const TimerService& t, uint16_t handle) {
    return handle != 0 && handle < kTimerSlots && t.handle_slot[handle] != kFreeHandle;
}

}  // namespace

void timer_install(Pc& pc, TimerService& t) {
    // A second install would save the service's own handler as the system's, and slot 0 would then
    // call itself.
    if (t.installed) return;
    t.installed = true;
    t.saved_vector = pc.dos().get_vector(8);
    t.slots[0] = TimerSlot{kSystemTimerPeriod, int32_t(kSystemTimerPeriod), false,
                           TimerClient::system_handler, 0};
    t.elapsed_period = kSystemTimerPeriod;
    t.pit_period = kSystemTimerPeriod;
    t.handle_slot.fill(kFreeHandle);
    t.handle_slot[0] = 0;
    t.last_slot = 0;
    pc.dos().set_vector(8, InterruptHandler::timer_service);
}

void timer_uninstall(Pc& pc, TimerService& t) {
    if (!t.installed) return;
    t.installed = false;
    pc.dos().set_vector(8, t.saved_vector);
    write_divisor(pc, 0);
}

uint16_t timer_add(Pc& pc, TimerService& t, TimerClient client, uint32_t period) {
    // The whole update runs with interrupts off, so that a handler on another thread
    // sees the new slot complete.
    InterruptsOff off(pc);
    const int slot = t.last_slot + 1;
    if (slot >= kTimerSlots) return kNoTimerHandle;
    TimerSlot& s = t.slots[size_t(slot)];
    s.period = period;
    s.countdown = int32_t(period);
    s.due = false;
    s.client = client;
    if (period < t.pit_period) t.pit_period = period;
    // Slots 0 to last_slot hold one handle fewer than the numbers 0 to slot, so the search down
    // always finds a free one.
    int handle = slot;
    while (t.handle_slot[size_t(handle)] != kFreeHandle) --handle;
    s.handle = uint16_t(handle);
    t.handle_slot[size_t(handle)] = uint16_t(slot);
    t.last_slot = uint16_t(slot);
    return uint16_t(handle);
}

void timer_remove(Pc& pc, TimerService& t, uint16_t handle) {
    InterruptsOff off(pc);
    if (!registered(t, handle)) return;
    const uint16_t s = t.handle_slot[handle];
    const uint16_t l = t.last_slot;
    t.last_slot = uint16_t(l - 1);
    // Fills the gap with the last slot: removing slot 1 of 0..3 moves slot 3 to 1 and points its
    // handle there.
    if (s != l) {
        t.slots[s] = t.slots[l];
        t.handle_slot[t.slots[s].handle] = s;
    }
    t.handle_slot[handle] = kFreeHandle;
    t.pit_period = shortest_period(t);
}

void timer_set_period(Pc& pc, TimerService& t, uint16_t handle, uint32_t period) {
    InterruptsOff off(pc);
    if (!registered(t, handle)) return;
    // The countdown under way is kept; the new period counts from the next reload.
    t.slots[t.handle_slot[handle]].period = period;
    t.pit_period = shortest_period(t);
}

void timer_interrupt(Pc& pc, TimerService& t, TimerClients& clients) {
    for (int s = t.last_slot; s >= 0; --s) {
        TimerSlot& slot = t.slots[size_t(s)];
        slot.countdown = int32_t(uint32_t(slot.countdown) - t.elapsed_period);
        if (slot.countdown <= 0) {
            slot.due = true;
            // Adding to the remainder keeps the average rate: with period 119275 and 65536 counts
            // an interrupt, 53739 falls to -11797 and reloads to 107478.
            slot.countdown = int32_t(uint32_t(slot.countdown) + slot.period);
        }
    }
    t.elapsed_period = t.pit_period;
    // A callback may remove a slot (the last one moves into it) or add one above.
    for (int s = t.last_slot; s >= 0; --s) {
        TimerSlot& slot = t.slots[size_t(s)];
        if (!slot.due) continue;
        // Cleared before the call, because a removal in the callback may copy this slot to a lower
        // index still to be visited.
        slot.due = false;
        // Slot 0: the system's own handler, called as an interrupt would call it. It may
        // enable interrupts; the handlers here run holding the interrupt lock whatever it
        // does.
        if (slot.client == TimerClient::system_handler)
            pc.run_routine(t.saved_vector);
        else
            clients.call(pc, slot.client);
    }
    pc.out8(io::kPicCommand, io::kEndOfInterrupt);
    // 65,536 wraps to 0, which the PIT counts as 65,536.
    const uint16_t divisor = uint16_t(t.pit_period);
    if (t.programmed_divisor != divisor) {
        write_divisor(pc, divisor);
        t.programmed_divisor = divisor;
    }
}

}  // namespace zog
