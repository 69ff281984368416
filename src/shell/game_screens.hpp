#pragma once
// The front end's screens within a game: the opening scene and each level's
// introduction.
#include <cstdint>
#include <span>

#include "game/frame_loop.hpp"

namespace zog {

struct Program;

void show_level_intro(Program& p);
// A level's title (its bytes up to its 0x00) in the program's language: the
// level set's own, or the English one given for it.
std::span<const uint8_t> level_title(const Program& p, std::span<const uint8_t> title);
void show_game_intro(Program& p);

class FrontEndGameScreens final : public GameScreens {
  public:
    void show_game_intro(Program& p) override {
        if (!skip_first_intros) zog::show_game_intro(p);
    }
    void show_level_intro(Program& p) override {
        if (!skip_first_intros) zog::show_level_intro(p);
        skip_first_intros = false;
    }
    // A saved state takes the game's first frame: nothing before it is shown.
    bool skip_first_intros = false;
};

}  // namespace zog
