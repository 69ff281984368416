/*
 * Feeds up to two game controllers to the PC as sticks. open() fills pads_ in the order found, and
 * a slot's index is its stick number. An event serves only to tell which controller changed; its
 * whole state is then read afresh and sent.
 */
#include "host/sdl/sdl_gamepads.hpp"

#include <algorithm>

#include "pc/game_port.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

// An axis of -32768..32767 with the d-pad pushing it to either end, as 0..1000.
uint16_t position(SDL_GameController* pad, SDL_GameControllerAxis axis,
                  SDL_GameControllerButton low, SDL_GameControllerButton high) {
    // The d-pad overrides the axis, and low wins if both directions are held.
    if (SDL_GameControllerGetButton(pad, low)) return 0;
    if (SDL_GameControllerGetButton(pad, high)) return 1000;
    const int v = SDL_GameControllerGetAxis(pad, axis);
    // -32768 gives 0, 0 gives 500 and 32767 gives 1000; the product stays within an int.
    return uint16_t(std::clamp((v + 32768) * 1000 / 65535, 0, 1000));
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while their subsystem is still running.
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::open(Pc& pc) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    started_ = true;
    size_t found = 0;
    // `i` counts all joysticks, `found` only opened controllers: if joystick 0 is no controller,
    // joystick 1 can still become stick 0.
    for (int i = 0; i < SDL_NumJoysticks() && found < pads_.size(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            // Stored before state() is called, which reads the slot.
            pads_[found] = pad;
            pc.set_stick(int(found), state(int(found)));
            ++found;
        }
    }
}

bool SdlGamepads::handle(const SDL_Event& event, Pc& pc) {
    SDL_JoystickID id;
    switch (event.type) {
        case SDL_CONTROLLERAXISMOTION:
            id = event.caxis.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            id = event.cbutton.which;
            break;
        default:
            return false;
    }
    for (size_t s = 0; s < pads_.size(); ++s) {
        // Events carry an instance ID, not the index used for opening. An ID that matches no slot
        // changes nothing, yet the event counts as handled.
        if (pads_[s] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[s])) == id)
            pc.set_stick(int(s), state(int(s)));
    }
    return true;
}

// The slot must hold an open controller; both callers see to that.
Stick SdlGamepads::state(int stick) const {
    SDL_GameController* pad = pads_[size_t(stick)];
    Stick st;
    st.connected = true;
    st.axis[0] = position(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                          SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    st.axis[1] = position(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP,
                          SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    st.button[0] = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) ||
                   SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_X);
    st.button[1] = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) ||
                   SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_Y);
    return st;
}

}  // namespace zog
