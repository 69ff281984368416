/*
 * Runs two screens of the menu: typing a level code and choosing the players' devices. Code entry
 * hands the keyboard to the text entry and takes it back afterwards. The settings screen is a loop
 * that waits for a key, lets next_device change p.game.control_device, and has draw_settings draw
 * everything anew from that state.
 */
#include "shell/code_entry.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "shell/main_menu.hpp"
#include "shell/screen_text.hpp"
#include "shell/screen_texts.hpp"
#include "shell/text_entry.hpp"

namespace zog {

namespace {

constexpr int16_t kCodeY = 176;
constexpr int16_t kSettingsY = 80;
constexpr uint16_t kIdleFrames = 2100;
// The longest text a screen here draws, with room for its end.
constexpr size_t kTextRoom = 160;

}  // namespace

// Leaves the typed text in p.game.code_buffer and does not judge it. The game's keyboard handler
// is off while text is typed and must be installed again before returning.
void enter_level_code(Program& p) {
    p.screen = Screen::code_entry;
    restore_keyboard_handler(p.pc, p.keyboard);
    restore_page(p.pc, p.display);
    draw_menu(p);
    p.game.code_buffer.fill(' ');
    run_text_entry(p, p.game.code_buffer,
                   EntryRules{kCodeY, false, screen_texts(p).code_when_empty, false});
    install_keyboard_handler(p.pc, p.keyboard);
    p.screen = Screen::menu;
}

void draw_settings(Program& p) {
    const ScreenTexts& t = screen_texts(p);
    std::array<uint8_t, kTextRoom> text{};
    std::copy(t.settings.begin(), t.settings.end(), text.begin());
    for (int player = 0; player < 2; ++player) {
        // Devices count from the keyboard at -1, the sticks being 0 and 1, so one is added to
        // index the names.
        const std::string_view name =
            t.device_names[size_t(p.game.control_device[size_t(player)] + 1)];
        // Written over the fixed text in place; a name longer than its gap would cover what
        // follows.
        std::copy(name.begin(), name.end(), text.begin() + long(t.device_at(player)));
    }
    restore_page(p.pc, p.display);
    draw_text(p, text, kSettingsY);
    flip_pages(p.pc, p.display);
}

// With only stick B found, the keyboard leads past 0 to 1, and 1 leads back to the keyboard. With
// no sticks it stays on the keyboard.
void next_device(Program& p, int player) {
    int16_t d = int16_t(p.game.control_device[size_t(player)] + 1);
    for (;;) {
        if (d >= 2) {
            d = kKeyboard;
            break;
        }
        if (p.joystick.joystick_present[size_t(d)]) break;
        ++d;
    }
    p.game.control_device[size_t(player)] = d;
}

void show_settings(Program& p) {
    p.screen = Screen::settings;
    p.game.water_y = 200;
    wait_frames(p.pc, 40);
    draw_settings(p);
    fade_in(p.pc, p.palette);
    for (;;) {
        // Set anew after each key event, so the screen closes only after 2100 retraces in a row
        // without one.
        uint16_t idle = kIdleFrames;
        KeyEvent e{};
        do {
            wait_retrace(p.pc);
            if (--idle == 0) {
                fade_out(p.pc, p.palette);
                return;
            }
            e = poll_key_event(p.pc, p.keyboard);
        } while (!e.changed);
        if (e.code == scan::kEsc) {
            fade_out(p.pc, p.palette);
            return;
        }
        if (e.code == scan::kF1 || e.code == scan::kF2) {
            next_device(p, e.code == scan::kF1 ? 0 : 1);
            draw_settings(p);
        }
    }
}

}  // namespace zog
