#pragma once
// The replay of a whole game: a demo recorded by `zog --record` from start-up,
// played through the front end as `zog --headless --play` would, watched
// until its first game ends (the game-over screen or the finale).
#include <cstdint>

#include "host/demo.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "programs/solver/level_run.hpp"

namespace zog {

// The PC with the AdLib card and the program on it, as `zog --headless` has
// them, in a folder that can hold no file: the high-score table is the
// built-in one, and nothing a run does reaches the disk.
struct HeadlessProgram {
    explicit HeadlessProgram(uint8_t seed);
    // The program from start-up, with `input` (if any) as its keys and
    // sticks, until it ends or the host powers the PC off.
    void run(const Demo* input);

    Pc pc;
    Program program;
    FmCard fm_card;
};

struct GameReplay {
    bool ended = false;        // the first game ended before the demo did
    bool out_of_time = false;  // stopped at the deadline
    uint16_t first_level = 0;  // where that game started, from 1
    uint16_t last_level = 0;   // the level it ended on (past the last: the finale)
    bool finale = false;
    uint16_t players = 1, difficulty = 1;
    uint32_t score = 0;
    uint64_t frames = 0;  // from the game's first frame of play to its end
};

// Stops after `frame_limit` frames from power-on, or at `deadline`.
GameReplay replay_game(const Demo& demo, uint64_t frame_limit, Deadline deadline);

}  // namespace zog
