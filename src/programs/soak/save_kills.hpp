#pragma once
// The high-score save killed with SIGKILL at random points, again and again:
// the real program gives up a game, enters a name and saves, and is killed
// between the moment its new file appears and the end of the save. With
// several games saving into the folder at once, each is killed at a time of
// its own (or ends first), and the table must never be seen short or missing.
#include <cstdint>
#include <string>

namespace zog {

struct KillTally {
    // Rounds that ended with the old table, with a new one, or with neither
    // (or, with several games, with a short or missing table seen at any time);
    // and rounds whose games all ended whole before their time to be killed.
    uint64_t old_table = 0;
    uint64_t new_table = 0;
    uint64_t damaged = 0;
    uint64_t unkilled = 0;
    std::string error;  // the run could not be set up
};

KillTally kill_saves(const std::string& zog, const std::string& directory, uint64_t kills,
                     uint64_t seed, uint64_t games = 1);

}  // namespace zog
