#pragma once
// One soak: the whole program, session after session on one folder, driven by
// the soak's player and checked on every frame, until a frame count.
#include <array>
#include <cstdint>
#include <string>

#include "program/program.hpp"

namespace zog {

struct SoakResult {
    uint64_t frames = 0;
    uint64_t sessions = 0;  // runs of the program, each ended by Q, a close or the count
    std::array<uint64_t, size_t(Screen::shut_down) + 1> screen_frames{};
    std::array<uint64_t, size_t(Screen::shut_down) + 1> screen_entries{};
    // Windows closed, by the screen they closed on.
    std::array<uint64_t, size_t(Screen::shut_down) + 1> closed_on{};
    uint64_t top_level = 0;  // the highest level played, from 1
    std::string fault;       // the first invariant broken, else empty
    std::string state;       // the final state dump and high-score file
};

// `directory` holds the high-score file that the sessions share; `shot`, if
// not empty, receives the last frame's picture as PNG.
SoakResult soak(uint64_t seed, uint64_t frames, const std::string& directory,
                const std::string& shot = "");

}  // namespace zog
