#pragma once
// A host hands keys to the PC in turns (at each retrace, at idle polls). A
// key that comes up in the turn it went down (a quick tap, a late turn) comes
// up at the next turn instead, so that the program, which looks at its keys
// once a frame, sees it down.
#include <array>

#include "pc/keys.hpp"

namespace zog {

class KeyTurns {
  public:
    void begin_turn() { went_down_.fill(false); }
    // False for a key's release that must wait for the next turn; the host
    // then keeps that event, and the ones after it, until then.
    bool may_pass(Key key, bool down) {
        if (!down && went_down_[key]) return false;
        went_down_[key] = down;
        return true;
    }

  private:
    std::array<bool, 256> went_down_{};  // per Key: went down in this turn
};

}  // namespace zog
