#pragma once
// The program's command line:
//   zog [--fullscreen] [--scale N] [--nosound] [--play DEMO] [--record DEMO]
//   zog --headless [--script FILE] [--frames N] [--seed S] [--audio FILE.wav]
//       [--play DEMO] [--record DEMO]
//   either of them with [--warp N] [--players P] [--difficulty D] [--joysticks A|B|AB]
//   zog --help | --version
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zog {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    int scale = 0;
    bool nosound = false;
    std::string script;
    uint64_t frames = 0;
    std::optional<uint8_t> seed;
    std::string audio;
    std::string play;
    std::string record;
    // A game straight away at level N (from 1), with P players, on difficulty
    // D (0 easy, 1 medium, 2 hard).
    std::optional<uint16_t> warp;
    std::optional<uint16_t> players;
    std::optional<uint16_t> difficulty;
    // Sticks connected at start-up (A, B), centred, beside any controllers.
    std::array<bool, 2> joysticks{};
};

inline constexpr uint16_t kMaxWarpLevel = 81;

// Parses the arguments after the program name; on a fault returns nothing and
// sets `error` to a one-line message.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error);
std::string usage();

}  // namespace zog
