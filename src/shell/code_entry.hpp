#pragma once
// The menu's two small screens: typing a level code, and choosing each
// player's input device.
namespace zog {

struct Program;

void enter_level_code(Program& p);
void show_settings(Program& p);
void draw_settings(Program& p);
// The next device after a player's: keyboard, stick A, stick B, keyboard,
// skipping sticks that were not found.
void next_device(Program& p, int player);

}  // namespace zog
