/*
 * Runs the front end as a loop of steps: music, attract screens, menu, keys, game and back to
 * music. run_menu_keys deals with the code, difficulty and player-mode keys itself and hands the
 * other choices to run_main_menu, which picks the next step. The choices live in the game state,
 * and draw_menu redraws the whole menu from there after each change. The loop returns on a
 * negative outcome from the attract screens or on the quit key.
 */
#include "shell/main_menu.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "game/frame_loop.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "shell/code_entry.hpp"
#include "shell/credits.hpp"
#include "shell/game_screens.hpp"
#include "shell/high_scores.hpp"
#include "shell/scenes.hpp"
#include "shell/screen_text.hpp"
#include "shell/screen_texts.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

constexpr int16_t kMenuY = 72;
constexpr int16_t kMenuWaterY = 175;
constexpr uint16_t kGameOverFrames = 700;
// The longest text a screen here draws, with room for its end.
constexpr size_t kTextRoom = 160;

// The attract screens in turn; their outcome, or 0 after the last.
PictureOutcome attract_sequence(Program& p) {
    // Each further screen runs only while the outcome is still kOutcomeNext, so Esc or Q in one
    // skips the rest and its outcome reaches the caller.
    PictureOutcome o = show_title_sequence(p);
    if (o == kOutcomeNext) o = show_credits(p);
    if (o == kOutcomeNext) o = show_parade_sequence(p);
    if (o == kOutcomeNext) o = show_high_scores(p);
    return o;
}

// set_up_logo_page has to come before draw_menu, which restores the background kept there before
// it writes its text.
void set_up_menu(Program& p, bool rebuild_palette) {
    if (rebuild_palette) use_game_palette(p);
    p.game.water_y = kMenuWaterY;
    set_up_logo_page(p);
    draw_menu(p);
    fade_in(p.pc, p.palette);
}

// Steps 4 to 6: the menu until a key leaves it or it idles out.
MenuAction run_menu_keys(Program& p) {
    GameState& g = p.game;
    for (;;) {
        p.screen = Screen::menu;
        // Restarted after each key event, even one that does nothing. The count drops before the
        // test, so with 2100 there are 2099 polls and the 2100th retrace gives up.
        uint16_t idle = menu_idle_limit;
        KeyEvent e{};
        do {
            wait_retrace(p.pc);
            if (--idle == 0) {
                fade_out(p.pc, p.palette);
                return MenuAction::attract;
            }
            e = poll_key_event(p.pc, p.keyboard);
        } while (!e.changed);
        switch (const MenuAction a = menu_action(e.code)) {
            case MenuAction::code_entry:
                enter_level_code(p);
                draw_menu(p);
                break;
            case MenuAction::difficulty:
                // Cycles 0, 1, 2, 0; a value above 2 also goes back to 0.
                g.difficulty = uint16_t(g.difficulty + 1 >= 3 ? 0 : g.difficulty + 1);
                draw_menu(p);
                break;
            case MenuAction::player_mode:
                g.player_count = g.player_count == 1 ? 2 : 1;
                draw_menu(p);
                break;
            case MenuAction::none:
                break;
            default:
                fade_out(p.pc, p.palette);
                return a;
        }
    }
}

void show_game_over(Program& p) {
    p.screen = Screen::game_over;
    p.game.water_y = 200;
    const std::string_view game_over = screen_texts(p).game_over;
    std::array<uint8_t, kTextRoom> text{};
    std::copy(game_over.begin(), game_over.end(), text.begin());
    draw_text(p, text, kMenuY);
    flip_pages(p.pc, p.display);
    stop_music(p.pc, p.sound, 17);
    play_effect(p.pc, p.sound, p.content.game_over_jingle, 225, 1);
    fade_in(p.pc, p.palette);
    wait_frames_or_input(p.pc, p.keyboard, p.joystick, kGameOverFrames);
    fade_out(p.pc, p.palette);
}

void play_a_game(Program& p, bool skip_intros) {
    FrontEndGameScreens screens;
    screens.skip_first_intros = skip_intros;
    play_game(p, screens);
    clear_video_memory(p.pc);
    // Levels are indexed from 0, so an index equal to the count lies past the last one: with 10
    // levels, 0 to 9 lead to the game-over screen and 10 to the finale.
    if (p.game.level_index >= levels_of_mode(p))
        show_finale(p);
    else
        show_game_over(p);
    enter_high_score(p);
}

}  // namespace

MenuAction menu_action(uint8_t code) {
    switch (code) {
        case scan::kF1:
            return MenuAction::game;
        case scan::kF2:
            return MenuAction::code_entry;
        case scan::kF3:
            return MenuAction::difficulty;
        case scan::kF4:
            return MenuAction::player_mode;
        case scan::kF5:
            return MenuAction::settings;
        case scan::kC:
            return MenuAction::attract;
        case scan::kQ:
            return MenuAction::quit;
        default:
            return MenuAction::none;
    }
}

// Builds the menu as one text: the template, the two names laid over their dots, then the code
// right behind the template. The names are exactly as long as the dots, so no later position
// shifts.
void draw_menu(Program& p) {
    const GameState& g = p.game;
    const ScreenTexts& t = screen_texts(p);
    std::array<uint8_t, kTextRoom + kCodeLength> text{};
    std::copy(t.menu.begin(), t.menu.end(), text.begin());
    // A difficulty above 2 is shown with the third name instead of reading past the array.
    const std::string_view difficulty = t.difficulty_names[std::min<size_t>(g.difficulty, 2)];
    const std::string_view mode = t.player_mode_names[g.player_count == 2 ? 1 : 0];
    std::copy(difficulty.begin(), difficulty.end(), text.begin() + long(t.difficulty_at()));
    std::copy(mode.begin(), mode.end(), text.begin() + long(t.player_mode_at()));
    std::copy(g.code_buffer.begin(), g.code_buffer.end(), text.begin() + long(t.menu.size()));
    restore_page(p.pc, p.display);
    draw_text(p, text, kMenuY);
    flip_pages(p.pc, p.display);
}

void run_main_menu(Program& p, bool game_first, bool first_from_state) {
    enum class Step { music, attract, menu, menu_keeping_palette, keys, game };
    Step step = game_first ? Step::game : Step::music;
    for (;;) {
        switch (step) {
            case Step::music:
                stop_music(p.pc, p.sound, 17);
                play_music(p.pc, p.sound, p.content.menu_music, 0, 165);
                // Only the music step restarts the tune; going from the menu to the attract
                // screens enters below it and leaves the music alone.
                [[fallthrough]];
            case Step::attract:
                if (attract_sequence(p) < 0) return;
                step = Step::menu;
                break;
            case Step::menu:
            case Step::menu_keeping_palette:
                set_up_menu(p, step == Step::menu);
                step = Step::keys;
                break;
            case Step::keys:
                switch (run_menu_keys(p)) {
                    case MenuAction::game:
                        step = Step::game;
                        break;
                    case MenuAction::settings:
                        show_settings(p);
                        step = Step::menu_keeping_palette;
                        break;
                    case MenuAction::attract:
                        step = Step::attract;
                        break;
                    // This is quit: the code, difficulty and player-mode actions are dealt with
                    // inside run_menu_keys and not returned, nor is none.
                    default:
                        return;
                }
                break;
            case Step::game:
                play_a_game(p, first_from_state);
                // The saved state belongs to the first game, so later ones show their intros
                // again.
                first_from_state = false;
                step = Step::music;
                break;
        }
    }
}

}  // namespace zog
