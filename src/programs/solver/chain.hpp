#pragma once
// One game from level 1 to the end of its order, each level played by the
// input of its own finishing demo: the levels follow one another as in a
// real game (score, lives and multiplier carried on) and the last one leads
// to the finale.
#include <cstdint>
#include <string>
#include <vector>

#include "host/demo.hpp"
#include "pc/clock.hpp"

namespace zog {

// A level's demo and the PC time of its first frame of play when replayed
// on its own (replay_demo's `start`).
struct ChainDemo {
    Demo demo;
    PitTime start = 0;
};

struct ChainLevel {
    bool won = false;
    uint64_t frames = 0;  // from the first frame of play to the finished route
};

struct ChainResult {
    std::vector<ChainLevel> levels;  // in the order played
    bool finale = false;             // the game ended after its order's last level
    std::string failure;             // empty when every level was won
};

// Plays demos[0..] as levels 1.. of one game of the first demo's mode and
// difficulty; a level not finished within `frame_limit` frames ends the game.
ChainResult chain_demos(const std::vector<ChainDemo>& demos, uint64_t frame_limit);

}  // namespace zog
