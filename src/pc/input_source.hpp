#pragma once
// The PC's input seams. A host hands keys and sticks in as they happen
// (Pc::key, Pc::set_stick); an input source hands in key and stick events at
// PC times it names, and the PC takes each one exactly then (a demo being
// replayed); an event tap sees every key event the keyboard sends and every
// stick change, with its time (a demo being recorded).
#include <optional>

#include "pc/clock.hpp"
#include "pc/game_port.hpp"
#include "pc/keys.hpp"

namespace zog {

struct InputEvent {
    PitTime time;
    Key key;
    bool down;
    int stick = -1;  // 0 or 1: a stick event with the stick's new state
    Stick state{};
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // When the source next wants the PC's attention; nothing once it has ended.
    virtual std::optional<PitTime> next_time() const = 0;
    // What fell due at next_time(): an event, or nothing at the source's end.
    virtual std::optional<InputEvent> take() = 0;
};

class EventTap {
  public:
    virtual ~EventTap() = default;
    virtual void input_event(const InputEvent& event) = 0;
};

}  // namespace zog
