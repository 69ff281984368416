#pragma once
// The keys of the player's saved states, which the game never reads: F6 a quick save, F9 a
// quick load, F8 held a rewind. The window and the page take them by key position from their
// keyboards (the page also from its buttons) before the players' keys are looked up.
#include <functional>
#include <string>
#include <utility>

#include "pc/keys.hpp"

namespace zog {

// What the keys do; each answers the note for the player (none if empty). Without them the
// keys do nothing.
struct StateKeys {
    std::function<std::string()> quick_save;       // F6
    std::function<std::string()> quick_load;       // F9
    std::function<std::string(bool held)> rewind;  // F8 went down or came up
    std::function<bool()> rewinding;               // whether play runs backwards now
};

class StateKeyInput {
  public:
    void set(StateKeys keys) { keys_ = std::move(keys); }
    // Whether the host's `key` is one of the saved states' (the PC then never sees it); if
    // so, `note` is what it did, for the player to read.
    bool take(Key key, bool down, bool repeat, std::string& note);
    // The rewind let go (the keyboard went elsewhere); the note, if any.
    std::string let_go() { return hold_rewind(false); }
    // While play runs backwards its sound is held.
    bool rewinding() const { return keys_.rewinding && keys_.rewinding(); }

  private:
    std::string hold_rewind(bool held);

    StateKeys keys_;
    bool rewind_held_ = false;
};

}  // namespace zog
