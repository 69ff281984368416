#pragma once
// The five best scores: the file "ZOG!.HI", the table screen and the entry
// of a new name after a game.
#include "shell/outcome.hpp"

namespace zog {

struct Program;

inline constexpr char kHighScoreFile[] = "ZOG!.HI";
// Saving writes this file first and renames it over the table.
inline constexpr char kHighScoreTempFile[] = "ZOG!.NEW";

void load_high_scores(Program& p);
void save_high_scores(Program& p);
PictureOutcome show_high_scores(Program& p);
void enter_high_score(Program& p);

}  // namespace zog
