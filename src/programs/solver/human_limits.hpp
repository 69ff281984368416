#pragma once
// What a person's hands can do, put between the autopilot's wishes and the
// keys: a look at the game only every few frames, few key changes a second,
// no key tapped shorter than a few frames, and timing that is never exact.
// A demo that only a machine's timing finishes proves nothing for a player,
// so a human pilot's demo must also survive its key times being moved.
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "host/demo.hpp"
#include "pc/clock.hpp"
#include "programs/solver/autopilot.hpp"

namespace zog {

struct HumanLimits {
    int decide_every = 4;         // frames between two looks at the game
    int reaction = 14;            // frames before something new is acted on (200 ms)
    int changes_per_second = 12;  // key changes of one player in any 70 frames
    int hold = 4;                 // frames a key stays as it was put, at least
    int jitter = 2;               // frames a key event comes late or early, at most
};

// One player's hands. Each frame takes the pilot's wish and gives the keys
// held; a change decided now reaches the key 0 to 2 × jitter frames later.
class HumanHands {
  public:
    HumanHands(const HumanLimits& limits, uint32_t seed);
    Controls press(uint64_t frame, const Controls& wanted);
    // The same hands, their timing going another way from now on.
    void reseed(uint32_t seed) { random_.seed(seed); }

  private:
    struct Pending {
        uint64_t at;
        size_t key;
        bool down;
    };
    HumanLimits limits_;
    std::mt19937 random_;
    std::array<bool, 5> meant_{};  // as decided
    std::array<bool, 5> held_{};   // as the keys are
    std::array<uint64_t, 5> moved_{};
    // Frames of the changes decided, and of those made, in the last second.
    std::deque<uint64_t> changes_, delivered_;
    std::deque<Pending> pending_;
    uint64_t next_look_ = 0;
};

// What in the demo's play (from PC time `start` on) no person's hands do:
// a control key held or let go for less than `hold` frames, or more than
// `changes_per_second` changes of one player's keys within a second; empty
// when there is nothing.
std::string beyond_limits(const Demo& demo, PitTime start, const HumanLimits& limits);

// The demo with each key event of play (from PC time `start` on) moved by a
// random amount of at most `frames` frames either way; every key keeps the
// order of its own presses and releases.
Demo jittered(const Demo& demo, PitTime start, int frames, uint32_t seed);

}  // namespace zog
