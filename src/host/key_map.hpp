#pragma once
// The players' keys moved: which PC key each key of the host's keyboard
// sends. Written as lines `GAME_KEY = HOST_KEY`, for example
//   up = I
//   fire2 = SPACE
// with the game keys up, down, left, right, fire (player 1) and up2, down2,
// left2, right2, fire2 (player 2), and the host keys named as the PC's keys are
// (W, UP, RCTRL, KP8, ...: the key at that position of a PC keyboard). The
// host key then sends the PC key that the game reads for that game key; every
// key not named sends its own, so the game's own keys stay as they are unless
// one is taken for another game key. The keys the menus and screens read (Esc,
// Q, P, C, F1..F5) cannot be taken. While a code or a name is typed, every key
// types what it says.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keys.hpp"

namespace zog {

class Pc;

class KeyMap {
  public:
    KeyMap();
    // The map of `lines`; a line that cannot be used is left out, with a
    // one-line reason in `warnings` ("fire = Q: Q is the game's own").
    static KeyMap parse(std::string_view lines, std::vector<std::string>& warnings);

    // The PC key that host key `host` sends now.
    Key pc_key(Pc& pc, Key host) const;
    // The same, whatever is typed.
    Key mapped(Key host) const { return to_[host]; }

  private:
    std::array<Key, 256> to_{};
};

}  // namespace zog
