#pragma once
// A demo: the seed and every key event of a run with its PC time, enough to
// replay the run to the same result. Text file:
//   zog-demo 1
//   version 0.1.0
//   seed 17
//   level 1          (optional: where the run plays, from 1)
//   players 1        (optional: 1 or 2)
//   difficulty 1     (optional: 0 easy, 1 medium, 2 hard)
//   <pit-time> down|up <KEY>
//   ...
//   end <pit-time>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/clock.hpp"
#include "pc/keys.hpp"

namespace zog {

struct DemoEvent {
    PitTime time;
    Key key;
    bool down;
};

struct Demo {
    std::string version;
    uint8_t seed = 0;
    // The game the run plays: level (from 1) of the mode, and the difficulty.
    uint16_t level = 1, players = 1, difficulty = 1;
    std::vector<DemoEvent> events;
    PitTime end = 0;

    bool save(const std::string& path) const;
    // Loads a demo; on a fault returns false with `error` naming the line.
    bool load(const std::string& path, std::string& error);
};

}  // namespace zog
