#pragma once
// The program: all of the game's mutable state, owned by one object that the
// entry creates, beside the PC it runs on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "formats/high_score_table.hpp"
#include "formats/picture_buffer.hpp"
#include "formats/scene_script.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "pc/pc.hpp"
#include "sound/sound.hpp"
#include "state/content.hpp"
#include "state/game_state.hpp"

namespace zog {

// The screen the program is running, as state dumps name it.
enum class Screen : uint8_t {
    start_up,
    opening_pictures,
    menu,
    code_entry,
    settings,
    title_sequence,
    credits,
    parade_sequence,
    high_scores,
    high_score_entry,
    game_intro,
    level_intro,
    game,
    game_over,
    finale,
    shut_down,
};
std::string_view screen_name(Screen s);

// The language of the screens' texts: Czech, as the game always was, or English.
enum class Language : uint8_t { cs, en };
std::string_view language_name(Language l);  // "cs", "en"

// The front end's own state: the score table (also the text its screen
// draws), the name being typed, the figures of the running scene, and the
// width of the title logo's middle piece that a scene narrows.
inline constexpr uint8_t kTitleLogoWidth = 127;
struct FrontEnd {
    HighScoreTable high_scores = builtin_high_scores();
    // The table as this program last read or wrote its file: what a save
    // compares the file with, to keep what other games have put there since.
    HighScoreTable high_scores_in_file = builtin_high_scores();
    std::array<uint8_t, kHighScoreName> name_buffer{};
    std::array<Actor, kMaxActors> actors{};
    size_t actor_count = 0;
    int16_t sequence_result = 0;
    uint8_t title_logo_width = kTitleLogoWidth;
    Language language = Language::cs;
};

// All of the program's mutable state, a plain value: copied and assigned, it holds no
// pointer into itself or the PC (the spans into the read-only built-in data stay valid in
// any copy of this process).
struct ProgramState {
    Screen screen = Screen::start_up;
    uint8_t saved_video_mode = 0;
    Display display;
    Palette palette;
    Keyboard keyboard;
    Joystick joystick;
    GameState game;
    PictureBuffer picture_buffer{};
    Sound sound;
    FrontEnd front_end;
    // Draws and erases of a sprite number outside the set, which do nothing.
    uint64_t sprite_faults = 0;
};

struct Program;

// Sees the top of every frame of play: the one point where the state holds the game's whole
// position, since the level loop around it keeps nothing of its own on the C++ stack. A tap
// may copy the state there, or assign the state of another such point in its place; the
// loop then goes on from that frame. It also sees the player's pause begin and end, inside
// a frame, where no frame top comes until the pause is over.
class FrameTap {
  public:
    virtual void frame_top(Program& p) = 0;
    virtual void paused(bool /*on*/) {}

  protected:
    ~FrameTap() = default;
};

// The program: its state, the PC it runs on and the built-in data. It runs the program's
// interrupt routines for the PC on its own state, so that a state assigned to it is the one
// its handlers work on.
struct Program final : ProgramState, private InterruptRoutines {
    explicit Program(Pc& machine, const Content& data = builtin_content());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ProgramState& state() { return *this; }
    const ProgramState& state() const { return *this; }

    Pc& pc;
    const Content& content;  // the built-in data, read-only
    FrameTap* frame_tap = nullptr;

  private:
    void run(Pc& pc, InterruptHandler h) override;
};

}  // namespace zog
