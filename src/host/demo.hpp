#pragma once
// A demo: the seed and every key and stick event of a run with its PC time,
// enough to replay the run to the same result. Text file:
//   zog-demo 1
//   version 0.1.0
//   seed 17
//   <pit-time> down|up <KEY>
//   <pit-time> stick A|B <X 0..1000> <Y 0..1000> <BUTTONS 0..3>
//   ...
//   end <pit-time>
// A stick's first event connects it; one at time 0 is there at start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/clock.hpp"
#include "pc/game_port.hpp"
#include "pc/keys.hpp"

namespace zog {

struct DemoEvent {
    PitTime time;
    Key key;
    bool down;
    int stick = -1;  // 0 or 1: a stick event with the stick's new state
    Stick state{};
};

struct Demo {
    std::string version;
    uint8_t seed = 0;
    std::vector<DemoEvent> events;
    PitTime end = 0;

    bool save(const std::string& path) const;
    // Loads a demo; on a fault returns false with `error` naming the line.
    bool load(const std::string& path, std::string& error);
};

}  // namespace zog
