#pragma once
// The end-of-level signals in the game state. An attempt ends only by a
// fade-out: the frame loop leaves the level when the fade reaches black and
// reads level_result to tell a finished level from a lost attempt. Crafts,
// the status bar, the objects and the escape key signal through these two.
#include <cstdint>

#include "state/game_state.hpp"

namespace zog {

inline constexpr int16_t kFadeStep = 2;
// level_result once the level's last required route is finished.
inline constexpr uint8_t kLevelWon = uint8_t(-2);

// The one way to end the current attempt: starts the fade-out unless one runs.
inline void begin_level_exit(GameState& g) {
    if (g.fade_step < 0) return;
    g.fade_step = -kFadeStep;
    g.fade_level = int16_t(g.fade_level - kFadeStep);
}

// The last required route finished: the level counts as won, and the fade-out
// starts again from where it is even while another one runs.
inline void finish_level(GameState& g) {
    g.fade_step = -kFadeStep;
    g.fade_level = int16_t(g.fade_level - kFadeStep);
    g.level_result = kLevelWon;
}

}  // namespace zog
