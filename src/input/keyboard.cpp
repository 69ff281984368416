/*
 * Turns bytes from the keyboard into held and released control flags, and keeps the latest byte
 * for screens that poll. Each interrupt tests one byte against all bindings still in the running,
 * so a two-byte code completes over two calls, with progress kept in match_position and the
 * bindings' state. Installing swaps interrupt vector 9 and saves the old one, which restoring
 * needs.
 */
#include "input/keyboard.hpp"

#include "pc/bios.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

namespace {

void reset_matcher(Keyboard& k) {
    k.match_position = 0;
    for (KeyBinding& b : k.key_bindings) b.state = 0;
}

void empty_system_buffer(Pc& pc) {
    pc.bios().write16(Bios::kBufferHead, pc.bios().read16(Bios::kBufferTail));
}

}  // namespace

void keyboard_handler(Pc& pc, Keyboard& k, const ControlDevices& control_device,
                      ControlFlags& control_flags) {
    const uint8_t byte = pc.in8(io::kKeyboardData);
    // Stored before matching, so polls also see prefixes and unbound keys.
    k.last_scan_code = byte;
    bool partial = false;
    bool complete = false;
    const size_t at = k.match_position;
    for (KeyBinding& b : k.key_bindings) {
        if (b.sequence[0] == kBindingEnd) break;
        if (b.state != 0) continue;
        if (at >= 2 || b.sequence[at] != byte) {
            b.state = 0xFF;
            continue;
        }
        // For E0 48, the E0 leaves every E0 binding open; 48 then completes one.
        if (b.sequence[at + 1] != 0xFF) {
            partial = true;
            continue;
        }
        // Slot 0x12 gives player 1 and word 9, that player's fire flag.
        const int player = (b.slot >> 1) & 1;
        if (control_device[size_t(player)] < 0)
            control_flags[b.slot / 2] = b.value == kHeld ? int16_t(-1) : int16_t(0);
        complete = true;
        break;
    }
    if (complete || !partial)
        reset_matcher(k);
    else
        ++k.match_position;
    // Without this the interrupt controller holds back further keyboard interrupts.
    pc.out8(io::kPicCommand, io::kEndOfInterrupt);
}

void install_keyboard_handler(Pc& pc, Keyboard& k) {
    reset_matcher(k);
    pc.cli();
    empty_system_buffer(pc);
    k.saved_vector = pc.dos().get_vector(9);
    pc.dos().set_vector(9, InterruptHandler::game_keyboard);
    k.installed = true;
    pc.sti();
}

void restore_keyboard_handler(Pc& pc, Keyboard& k) {
    pc.dos().set_vector(9, k.saved_vector);
    k.installed = false;
    pc.cli();
    empty_system_buffer(pc);
    pc.sti();
}

KeyEvent poll_key_event(Pc& pc, Keyboard& k) {
    // Polling lets a little PC time pass, so that a loop that only polls
    // neither hangs a headless run nor spins a core in the window.
    pc.idle_poll();
    // Going from 0x01 to 0x81 gives a change of 0x80; an unchanged byte gives 0.
    k.previous_scan_code = k.polled_scan_code;
    k.polled_scan_code = k.last_scan_code;
    k.scan_code_change = k.polled_scan_code ^ k.previous_scan_code;
    return {k.polled_scan_code, k.scan_code_change};
}

}  // namespace zog
