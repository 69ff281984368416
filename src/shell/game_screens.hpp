#pragma once
// The front end's screens within a game: the opening scene and each level's
// introduction.
#include "game/frame_loop.hpp"

namespace zog {

struct Program;

void show_level_intro(Program& p);
void show_game_intro(Program& p);

class FrontEndGameScreens final : public GameScreens {
  public:
    void show_game_intro(Program& p) override { zog::show_game_intro(p); }
    void show_level_intro(Program& p) override { zog::show_level_intro(p); }
};

}  // namespace zog
