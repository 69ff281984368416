#pragma once
// One headless run of the real game at one level: flown by the autopilot and
// recorded as a demo, or replayed from a demo. It stops when the level is
// finished or the attempt is lost.
#include <cstdint>
#include <string>

#include "host/demo.hpp"
#include "solver/autopilot.hpp"
#include "solver/human_limits.hpp"

namespace zog {

struct RunResult {
    bool won = false;
    uint64_t frames = 0;  // from the first frame of play to the finished route
    int16_t energy = 0;
    uint32_t score = 0;
    PitTime start = 0;    // the PC time of the first frame of play
    uint16_t levels = 0;  // in the order that the level is part of
    Demo demo;
};

struct GameStart;
struct Program;

// The game from `start` without the front end's screens, so that the first
// frame of play comes at the same PC time on every run.
void play_level(Program& p, const GameStart& start);

// The autopilot plays level `level` (from 1) of the mode of `players`; with
// `human`, through each player's hands within those limits.
RunResult fly_level(uint16_t level, uint16_t players, uint16_t difficulty, const Tuning& tuning,
                    uint64_t frame_limit, const HumanLimits* human = nullptr);
// The level with no key touched for `frames` frames of play: not won, and
// lost when it ended sooner.
RunResult idle_level(uint16_t level, uint16_t players, uint16_t difficulty, uint64_t frames);
// Replays the demo of a level's run at its own level, mode and difficulty.
RunResult replay_demo(const Demo& demo, uint64_t frame_limit);

// How many of `replays` replays of the demo finish its level with every key
// event of play moved by up to `jitter` frames at random (the same moves on
// every call); a person's timing is no better.
int jittered_wins(const Demo& demo, int replays, int jitter, uint64_t frame_limit);

}  // namespace zog
