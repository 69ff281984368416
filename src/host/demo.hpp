#pragma once
// A demo: the seed and every key and stick event of a run with its PC time,
// enough to replay the run to the same result. Text file:
//   zog-demo 1
//   version 0.1.0
//   seed 17
//   level 1          (these three only in the demo of one level's run)
//   players 1
//   difficulty 1
//   <pit-time> down|up <KEY>
//   <pit-time> stick A|B <X 0..1000> <Y 0..1000> <BUTTONS 0..3>
//   ...
//   end <pit-time>
// A stick's first event connects it; one at time 0 is there at start-up.
#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pc/clock.hpp"
#include "pc/input_source.hpp"

namespace zog {

// Where a demo of one level's run plays: level `level` (from 1) of the mode of
// `players`, at `difficulty` (0 easy, 1 medium, 2 hard).
struct DemoLevel {
    uint16_t level = 1, players = 1, difficulty = 1;
};

// No demo plays longer than a day: a replay is bounded, whatever its end line says.
inline constexpr PitTime kDemoMaxTime = PitTime(kPitHz) * 24 * 3600;

struct Demo {
    std::string version;
    uint8_t seed = 0;
    // Only in the demo of one level's run: where it plays.
    std::optional<DemoLevel> level_run;
    std::vector<InputEvent> events;
    PitTime end = 0;

    // Writes the demo to `out` and closes it; false when it was not written whole.
    bool save(std::ofstream& out) const;
    bool save(const std::string& path) const;
    // Reads demo text; on a fault returns false with `error` as a one-line
    // message "NAME:LINE: what is wrong".
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& path, std::string& error);
};

// A demo's text in its three parts, for a recording written as it goes.
void write_demo_header(std::ostream& out, const Demo& demo);
void write_demo_event(std::ostream& out, const InputEvent& e);
void write_demo_end(std::ostream& out, PitTime end);
// The whole demo as its file's text.
std::string demo_text(const Demo& demo);

}  // namespace zog
