#pragma once
// One headless run of the real game at one level: flown by the autopilot and
// recorded as a demo, or replayed from a demo. It stops when the level is
// finished or the attempt is lost.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/demo.hpp"
#include "program/snapshot.hpp"
#include "programs/solver/autopilot.hpp"
#include "programs/solver/human_limits.hpp"

namespace zog {

// How far a level has come: routes still to finish, what each craft carries
// and the platform it stands on (-1: none).
struct Progress {
    int deliveries_left = 0;
    std::array<int16_t, 2> cargo{};
    std::array<int16_t, 2> platform{};
    bool operator==(const Progress&) const = default;
};

struct RunResult {
    bool won = false;
    bool lost = false;        // the attempt was lost (a crash, the bird, no energy)
    bool checkpoint = false;  // a rehearsal stopped after the progress changed
    Progress progress;
    uint64_t frames = 0;  // from the first frame of play to the finished route
    int16_t energy = 0;
    uint32_t score = 0;
    PitTime start = 0;         // the PC time of the first frame of play
    uint16_t levels = 0;       // in the order that the level is part of
    bool out_of_time = false;  // stopped at the wall-clock deadline
    Demo demo;
};

struct GameStart;
struct Program;

// The game from `start` without the front end's screens, so that the first
// frame of play comes at the same PC time on every run.
void play_level(Program& p, const GameStart& start);

// A point of a run to go on from: the machine at the top of a frame of play and
// what the run had around it. A try from there puts the machine back instead of
// replaying the level up to it; a demo is still checked from its start.
struct Branch {
    std::shared_ptr<const Snapshot> machine;
    Demo demo;                 // the input up to here; its end is the PC time here
    uint64_t start_frame = 0;  // the PC's frame count at the first frame of play
    PitTime start = 0;
    uint16_t levels = 0;
    Progress progress;
    std::array<std::array<bool, 5>, 2> held{};  // the pilot's keys down
    std::array<std::optional<HumanHands>, 2> hands;
};

// Level `level` (from 1) of the mode of `players`, a few frames before its crafts
// can first be steered: where every flight of the level begins.
Branch level_start(uint16_t level, uint16_t players, uint16_t difficulty);

// The autopilot flies on from `from`; with `human`, through each player's hands
// within those limits (kept on from the branch where it has them).
RunResult fly_level(const Branch& from, const Tuning& tuning, uint64_t frame_limit,
                    const HumanLimits* human = nullptr);
// A person learns a level part by part: the autopilot flies on from `from`,
// the end of the part rehearsed, and the run stops a little after the next
// passenger is taken on or delivered, or every craft stands and one of them on
// another platform than before (`checkpoint`, with the point where it stopped
// put in `stopped`), or when the level ends.
RunResult fly_on(const Branch& from, const Tuning& tuning, uint64_t frame_limit,
                 const HumanLimits* human, Branch* stopped);
// Plays `demo` on from `from`, whose input was the demo's first events (as
// many as `from.demo` has); with `keep`, the last frame top no later than PC
// time `keep_at` is put there.
RunResult replay_from(const Branch& from, const Demo& demo, uint64_t frame_limit,
                      Branch* keep = nullptr, PitTime keep_at = 0);
// The demo up to PC time `at`, every key let go there.
Demo cut(const Demo& demo, PitTime at);

// The level with no key touched for `frames` frames of play: not won, and
// lost when it ended sooner.
RunResult idle_level(uint16_t level, uint16_t players, uint16_t difficulty, uint64_t frames);
// Replays the demo of a level's run at its own level, mode and difficulty,
// stopping at `deadline` if it comes first.
using Deadline = std::chrono::steady_clock::time_point;
RunResult replay_demo(const Demo& demo, uint64_t frame_limit, Deadline deadline = Deadline::max());

// How many of `replays` replays of the demo finish its level with every key
// event of play moved by up to `jitter` frames at random (the same moves on
// every call); a person's timing is no better.
int jittered_wins(const Demo& demo, int replays, int jitter, uint64_t frame_limit);

}  // namespace zog
