#pragma once
// Input scripts for headless runs, one command a line, `#` starts a comment:
//   wait N | press KEY | release KEY | tap KEY | type TEXT | shot FILE.png |
//   dump FILE.json | save-state FILE | load-state FILE | stick A|B X Y [BUTTONS] | quit
// tap is expanded into a press, a wait, a release and a wait when parsed; type
// keeps its text and types it one character every two frames as it runs.
// save-state and load-state act at the next frame top of play, as the window's quick save
// and load do. F12 is the host's screenshot key, as in the window: pressing it takes a
// screenshot, and the PC never sees it.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/keys.hpp"

namespace zog {

struct ScriptCommand {
    enum class Kind {
        wait,
        press,
        release,
        type,
        shot,
        dump,
        save_state,
        load_state,
        stick,
        quit,
        screenshot
    };
    Kind kind;
    uint32_t frames = 0;  // wait
    Key key = 0;          // press, release
    std::string text;     // type: what to type; shot, dump, save-state, load-state: the file
    int stick = 0;        // stick: 0 A, 1 B; x, y -100..100; buttons bit 0 and 1
    int x = 0, y = 0, buttons = 0;
    int line = 0;  // where it came from, for messages
};

inline constexpr const char* kScreenshotKey = "F12";

struct Script {
    std::vector<ScriptCommand> commands;

    // Parses script text; on a fault returns false with `error` as a one-line
    // message "NAME:LINE: what is wrong".
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& path, std::string& error);
};

}  // namespace zog
