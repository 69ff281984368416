#pragma once
// Keeps every level finished in a game as a demo of that level's run, which a
// board can verify on its own (zog --submit): the level's input from its first
// frame of play, moved to where a replay of the level alone starts playing it.
// It stands between the PC and the window's host, and hears every input event.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/demo.hpp"
#include "pc/host.hpp"
#include "pc/input_source.hpp"

namespace zog {

struct Program;

class LevelKeeper : public Host, public EventTap {
  public:
    // What is done with each level's demo: the name it was kept under, or empty.
    using Keep = std::function<std::string(const Demo&)>;
    // `next`: a tap that hears the events too (a recording), or nullptr.
    LevelKeeper(Host& inner, EventTap* next, const Program& program, Keep keep, uint8_t seed);

    void retrace(Pc& pc) override;
    void idle(Pc& pc) override { inner_.idle(pc); }
    void input_ended(Pc& pc) override { inner_.input_ended(pc); }
    void input_event(const InputEvent& e) override;

    // A snapshot was put back (a quick load, a rewind): the level's run is no longer one play
    // from its first frame, which a replay of the level alone could verify, and is not kept.
    void state_put_back() { kept_ = true; }

    // The last demo kept: its file, or empty.
    const std::string& last_kept() const { return last_; }

  private:
    void keep(Pc& pc);

    Host& inner_;
    EventTap* next_;
    const Program& program_;
    Keep store_;
    uint8_t seed_;
    bool in_level_ = false, kept_ = false;
    PitTime start_ = 0;
    DemoLevel where_;
    std::vector<InputEvent> events_;  // the level's, from its first frame of play
    std::array<bool, 256> held_{};
    std::array<std::optional<Stick>, 2> sticks_{};
    std::string last_;
};

// Keeps each demo in `folder` as level-NN-Pp-DIFFICULTY-YYYYMMDD-HHMMSS.demo,
// under the first such name not yet taken.
LevelKeeper::Keep keep_in_folder(std::string folder);

// The PC time of the first frame of play when a level's demo is replayed alone.
PitTime level_start_alone(const DemoLevel& where, uint8_t seed);

}  // namespace zog
