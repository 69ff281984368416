#pragma once
// What a submitted demo is worth: the game's own code replays it headless, and
// only what the replay reaches counts, never what the demo says of itself.
// A demo with `level` lines is one level's run (as in data/demos/); one
// without is a whole game, recorded by `zog --record` from start-up.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zog {

struct VerifyLimits {
    uint64_t level_frames = 100'000;   // about 24 minutes of play
    uint64_t game_frames = 1'500'000;  // about 6 hours
    std::chrono::milliseconds time{30'000};
};

struct VerifiedRun {
    bool whole_game = false;
    uint16_t level = 0;  // the level run's level; a whole game's last level
    uint16_t players = 1, difficulty = 1;
    uint64_t frames = 0;
    uint32_t score = 0;
    int16_t energy = 0;   // at the end of a level run
    bool finale = false;  // a whole game that reached the finale
};

struct Verdict {
    std::optional<VerifiedRun> run;
    std::string error;  // why not, when there is no run
};

Verdict verify_demo(const std::string& text, const VerifyLimits& limits);

}  // namespace zog
