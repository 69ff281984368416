/*
 * Builds a table from each host key to the PC key it sends, and looks keys up in it. The table
 * starts with each key sending itself; parse then changes one entry for each accepted line, and a
 * refused line only adds a warning. pc_key answers from the table except while the system's
 * keyboard handler is in, when keys pass unchanged.
 */
#include "host/key_map.hpp"

#include <optional>

#include "host/window_ini.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

struct GameKey {
    std::string_view name;
    std::string_view pc_key;  // the key the game reads for it
};

// Names are matched exactly, so they must be written in lower case. Each pc_key must be a name
// that key_by_name knows, as parse dereferences the result.
constexpr std::array kGameKeys = {
    GameKey{"up", "UP"},       GameKey{"down", "DOWN"},  GameKey{"left", "LEFT"},
    GameKey{"right", "RIGHT"}, GameKey{"fire", "RCTRL"}, GameKey{"up2", "W"},
    GameKey{"down2", "Z"},     GameKey{"left2", "A"},    GameKey{"right2", "S"},
    GameKey{"fire2", "LCTRL"},
};

// The keys the menus and screens poll for.
constexpr std::array<std::string_view, 9> kFrontEndKeys = {"ESC", "Q",  "P",  "C", "F1",
                                                           "F2",  "F3", "F4", "F5"};
// The keys of the player's saved states: quick save, rewind, quick load.
constexpr std::array<std::string_view, 3> kStateKeys = {"F6", "F8", "F9"};

// Lets a host key be written in either case: "i" becomes "I".
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

}  // namespace

KeyMap::KeyMap() {
    for (size_t k = 0; k < to_.size(); ++k) to_[k] = Key(k);
}

KeyMap KeyMap::parse(std::string_view lines, std::vector<std::string>& warnings) {
    KeyMap map;
    std::array<bool, kGameKeys.size()> game_key_set{};
    std::array<bool, 256> host_key_taken{};
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const std::string_view line = ini_trim(lines.substr(0, end));
        lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        auto warn = [&](const std::string& why) {
            warnings.push_back("[keys] " + std::string(line) + ": " + why + "; left out");
        };
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            warn("not GAME_KEY = HOST_KEY");
            continue;
        }
        const std::string_view name = ini_trim(line.substr(0, eq));
        const std::string host_name = upper(ini_trim(line.substr(eq + 1)));
        size_t g = 0;
        while (g < kGameKeys.size() && kGameKeys[g].name != name) ++g;
        if (g == kGameKeys.size()) {
            warn("no game key " + std::string(name) +
                 " (up, down, left, right, fire; up2 ... fire2 for player 2)");
            continue;
        }
        const std::optional<Key> host = key_by_name(host_name);
        if (!host) {
            warn("no key " + host_name);
            continue;
        }
        bool front_end = false;
        for (std::string_view k : kFrontEndKeys) front_end = front_end || k == host_name;
        if (front_end) {
            warn(host_name + " is the menus' own");
            continue;
        }
        bool state_key = false;
        for (std::string_view k : kStateKeys) state_key = state_key || k == host_name;
        if (state_key) {
            warn(host_name + " is the saved states' own");
            continue;
        }
        if (game_key_set[g]) {
            warn(std::string(name) + " is given twice");
            continue;
        }
        if (host_key_taken[*host]) {
            warn(host_name + " is given to two game keys");
            continue;
        }
        // Marked only after every check has passed, so a refused fire = Q leaves fire free for a
        // later line; of two good lines the first wins.
        game_key_set[g] = true;
        host_key_taken[*host] = true;
        map.to_[*host] = *key_by_name(kGameKeys[g].pc_key);
    }
    return map;
}

// Vector 9 is the PC's keyboard interrupt. It is read at each call, so the map gives way and comes
// back without a change to to_.
Key KeyMap::pc_key(Pc& pc, Key host) const {
    // The system's handler is in while a code or a name is typed.
    if (pc.vector(9) == InterruptHandler::system_keyboard) return host;
    return to_[host];
}

}  // namespace zog
