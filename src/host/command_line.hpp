#pragma once
// The program's command line:
//   zog [--fullscreen] [--scale N] [--nosound] [--play DEMO] [--record DEMO]
//   zog --headless [--script FILE] [--frames N] [--seed S] [--audio FILE.wav]
//       [--audio-chip FILE.wav] [--play DEMO] [--record DEMO]
//   either of them with [--home DIR | --desktop] [--shot-scale N|window] [--volume 0..100]
//       [--state FILE]
//       [--joysticks A|B|AB] and the game's options [--warp N] [--players P]
//       [--difficulty D]
//   zog --submit DEMO --board URL [--name NAME]
//   zog --help | --version
// The host's options are parsed here; the game's are handed on as they were
// written, for the game to read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zog {

struct GameOption {
    std::string name;  // as written, "--warp"
    std::string value;
};

// --shot-scale window: shots as large as the window's picture.
inline constexpr int kShotScaleWindow = -1;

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
    std::string audio;       // what the player hears, through the output stage
    std::string audio_chip;  // the chip's own samples
    // 0..100; unset: the window's last (window.ini), or the default.
    std::optional<int> volume;
    std::string play;
    std::string record;
    std::string state;             // a saved state to start the game from
    std::string home;              // the folder for the table and the shots; empty: the current one
    bool desktop = false;          // the folder is the user's data folder
    int shot_scale = 0;            // 0: shots of 320x200; N: N x 320x240; or kShotScaleWindow
    std::vector<GameOption> game;  // in the order given
    // Sticks connected at start-up (A, B), centred, beside any controllers.
    std::array<bool, 2> joysticks{};
    // --submit: the demo sent to the board at `board`, under `name` (empty: the default).
    std::string submit, board, name;
};

// Parses the arguments after the program name; on a fault returns nothing and
// sets `error` to a one-line message.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error);
std::string usage();

}  // namespace zog
