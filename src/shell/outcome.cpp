/*
 * Sorts a key code into quit, menu or next, ignoring bit 7 so that press and release count alike.
 */
#include "shell/outcome.hpp"

#include "input/keyboard.hpp"

namespace zog {

PictureOutcome outcome_of_key(uint8_t code) {
    switch (code & 0x7F) {
        case scan::kQ:
            return kOutcomeQuit;
        case scan::kEsc:
            return kOutcomeMenu;
        default:
            return kOutcomeNext;
    }
}

}  // namespace zog
