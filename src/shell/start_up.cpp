#include "shell/start_up.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "formats/level_set.hpp"
#include "game/random.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "shell/high_scores.hpp"
#include "shell/main_menu.hpp"
#include "shell/opening_pictures.hpp"
#include "shell/screen_texts.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

uint16_t players_of(const GameStart& start) {
    return start.players.value_or(1);
}

}  // namespace

// A start at a given level enters that level's code, since the game finds
// its start level from the code.
void enter_game_start(Program& p, const GameStart& start) {
    GameState& g = p.game;
    if (start.players) g.player_count = *start.players;
    if (start.difficulty) g.difficulty = *start.difficulty;
    if (!start.warp) return;
    const auto code = LevelSet(p.content.level_set).code(g.mode(), uint16_t(*start.warp - 1));
    g.code_buffer.fill(' ');
    std::copy_n(code.begin(), std::min(code.size(), g.code_buffer.size()), g.code_buffer.begin());
}

std::string check_game_start(const Content& content, const GameStart& start) {
    const uint16_t players = players_of(start);
    const uint16_t levels = LevelSet(content.level_set).order_length(players - 1);
    const uint16_t level = start.warp.value_or(1);
    if (level >= 1 && level <= levels) return {};
    const std::string mode = players == 1 ? "one player" : "two players";
    if (levels == 0) return "the level set has no levels for " + mode;
    return "--warp " + std::to_string(level) + ": the level set has levels 1.." +
           std::to_string(levels) + " for " + mode;
}

void start_up(Program& p) {
    p.saved_video_mode = p.pc.bios().video_mode() & 0x7F;
    // The emulated processor is a 386, so the pre-286 flags test always
    // passes; DOS here never prompts on a disk error, so no policy is needed.
    load_high_scores(p);
    seed_random(p, p.pc.dos().time_of_day().seconds);
    p.pc.bios().set_video_mode(0x13);
    set_picture_display(p.pc, p.display);
    install_keyboard_handler(p.pc, p.keyboard);
    detect_joysticks(p.pc, p.joystick, p.game.control_device);
    sound_init(p.pc, p.sound, kFmSynthesiser);
    clear_video_memory(p.pc);
}

void shut_down(Program& p) {
    p.screen = Screen::shut_down;
    // A window closed or a signal during the fade below ends nothing early:
    // this is already the way out.
    p.pc.shutdown_begun();
    stop_music(p.pc, p.sound, 17);
    sound_shutdown(p.pc, p.sound);
    p.pc.bios().set_video_mode(p.saved_video_mode);
    if (p.keyboard.installed) restore_keyboard_handler(p.pc, p.keyboard);
    p.pc.dos().terminate(0);
}

void program_entry(Program& p, const GameStart& start) {
    // The screens' language holds from the first picture on.
    if (start.language) set_language(p, *start.language);
    try {
        start_up(p);
        enter_game_start(p, start);
        if (!start.warp && !start.from_state) show_opening_pictures(p);
        set_game_display(p.pc, p.display);
        run_main_menu(p, start.warp.has_value() || start.from_state, start.from_state);
    } catch (const ShutdownRequested&) {
        // The window closed, a signal or the run's input ended: leave the way Q does.
    }
    shut_down(p);
}

}  // namespace zog
