#pragma once
// What every screen that the player can cut short returns: 0 go on, positive
// leave to the menu (Esc), negative quit the program (Q).
#include <cstdint>

namespace zog {

using PictureOutcome = int16_t;
inline constexpr PictureOutcome kOutcomeNext = 0;
inline constexpr PictureOutcome kOutcomeMenu = 1;
inline constexpr PictureOutcome kOutcomeQuit = -1;

// The outcome of the key that ended a wait: its press or its release.
PictureOutcome outcome_of_key(uint8_t code);

}  // namespace zog
