#pragma once
// The PC's input seams. A host hands keys in as they happen (Pc::key); an
// input source hands in key events at PC times it names, and the PC takes each
// one exactly then (a demo being replayed); an event tap sees every key event
// the keyboard sends, with its time (a demo being recorded).
#include <optional>

#include "pc/clock.hpp"
#include "pc/keys.hpp"

namespace zog {

struct InputEvent {
    PitTime time;
    Key key;
    bool down;
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // When the source next wants the PC's attention; nothing once it has ended.
    virtual std::optional<PitTime> next_time() const = 0;
    // What fell due at next_time(): a key event, or nothing at the source's end.
    virtual std::optional<InputEvent> take() = 0;
};

class EventTap {
  public:
    virtual ~EventTap() = default;
    virtual void key_event(const InputEvent& event) = 0;
};

}  // namespace zog
