#pragma once
// A game: level after level, each set up and then played frame by frame
// until the fade-out that ends every attempt has reached black.
#include <cstdint>

namespace zog {

struct Program;

inline constexpr uint8_t kStartLives = 3;
// While fading in, the crafts stand still up to this level: the first 96 frames.
inline constexpr int16_t kCraftsStillUpTo = 192;

// The front end's screens within a game: its opening scene, and the
// introduction of every level start and restart.
class GameScreens {
  public:
    virtual void show_game_intro(Program& p) = 0;
    virtual void show_level_intro(Program& p) = 0;

  protected:
    ~GameScreens() = default;
};

// A game without the front end's screens, as tests and benchmarks run one.
class NoGameScreens final : public GameScreens {
  public:
    void show_game_intro(Program&) override {}
    void show_level_intro(Program&) override {}
};

// Runs one game from the entered code to its end.
void play_game(Program& p, GameScreens& screens);
// Prepares level level_index of the current mode and shows its introduction.
void set_up_level(Program& p, GameScreens& screens);
// The levels of the current mode; a level set that is not yet complete ends
// at its order's end mark.
uint16_t levels_of_mode(const Program& p);

// The top of a frame of play, where the program's frame tap looks (and may put back a
// snapshot of another frame).
void frame_top(Program& p);
// One frame is its wait followed by its work. The wait fades the palette a
// step or waits for the retrace; it returns false, without waiting, once the
// fade-out has ended the level.
bool frame_wait(Program& p);
// Everything else: status bar, erase, water, controls, pause and escape,
// crafts, behaviours, drawing and the page flip.
void frame_work(Program& p);

}  // namespace zog
