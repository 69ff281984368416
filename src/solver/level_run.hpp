#pragma once
// One headless run of the real game at one level: flown by the autopilot and
// recorded as a demo, or replayed from a demo. It stops when the level is
// finished or the attempt is lost.
#include <chrono>
#include <cstdint>
#include <string>

#include "host/demo.hpp"
#include "solver/autopilot.hpp"

namespace zog {

struct RunResult {
    bool won = false;
    uint64_t frames = 0;  // from the first frame of play to the finished route
    int16_t energy = 0;
    uint32_t score = 0;
    PitTime start = 0;         // the PC time of the first frame of play
    bool out_of_time = false;  // stopped at the wall-clock deadline
    Demo demo;
};

struct GameStart;
struct Program;

// The game from `start` without the front end's screens, so that the first
// frame of play comes at the same PC time on every run.
void play_level(Program& p, const GameStart& start);

// The autopilot plays level `level` (from 1) of the mode of `players`.
RunResult fly_level(uint16_t level, uint16_t players, uint16_t difficulty, const Tuning& tuning,
                    uint64_t frame_limit);
// Replays the demo of a level's run at its own level, mode and difficulty,
// stopping at `deadline` if it comes first.
using Deadline = std::chrono::steady_clock::time_point;
RunResult replay_demo(const Demo& demo, uint64_t frame_limit, Deadline deadline = Deadline::max());

}  // namespace zog
