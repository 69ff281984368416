/*
 * Turns a key event into a call of the matching callback and passes its note back; releases of the
 * rewind, by key or through let_go, meet in hold_rewind.
 */
#include "host/state_keys.hpp"

namespace zog {

bool StateKeyInput::take(Key key, bool down, bool repeat, std::string& note) {
    const Key save = *key_by_name("F6"), load = *key_by_name("F9"), rewind = *key_by_name("F8");
    note.clear();
    if (key == save || key == load) {
        const auto& ask = key == save ? keys_.quick_save : keys_.quick_load;
        if (down && !repeat && ask) note = ask();
        return true;
    }
    if (key != rewind) return false;
    if (!repeat) note = hold_rewind(down);
    return true;
}

std::string StateKeyInput::hold_rewind(bool held) {
    // A second release, as when let_go follows the key-up, changes nothing and gives no note.
    if (held == rewind_held_ || !keys_.rewind) return "";
    rewind_held_ = held;
    return keys_.rewind(held);
}

}  // namespace zog
