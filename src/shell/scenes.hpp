#pragma once
// The animated scenes: figures that follow their scripts over a play-field
// background, and the four scenes built on them.
#include <cstdint>

#include "formats/scene_script.hpp"
#include "shell/outcome.hpp"

namespace zog {

struct Program;

enum class SceneBackground : uint8_t { plain, with_logo };
inline constexpr uint16_t kPlainMap = 0;
inline constexpr uint16_t kLogoMap = 90;

void draw_sequence_background(Program& p, SceneBackground kind);
PictureOutcome play_sequence(Program& p, SceneId scene);
void step_actors(Program& p);
void draw_actors(Program& p);
void erase_actors(Program& p);

PictureOutcome show_title_sequence(Program& p);
PictureOutcome show_parade_sequence(Program& p);
void show_finale(Program& p);

}  // namespace zog
