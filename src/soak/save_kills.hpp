#pragma once
// The high-score save killed with SIGKILL at random points, again and again:
// the real program gives up a game, enters a name and saves, and is killed
// between the moment its new file appears and the end of the save.
#include <cstdint>
#include <string>

namespace zog {

struct KillTally {
    uint64_t old_table = 0;
    uint64_t new_table = 0;
    uint64_t damaged = 0;  // neither, or no file at all
    std::string error;     // the run could not be set up
};

KillTally kill_saves(const std::string& zog, const std::string& directory, uint64_t kills,
                     uint64_t seed);

}  // namespace zog
