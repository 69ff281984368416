/*
 * Plays a game level by level: each attempt is set up, run frame by frame until its fade-out ends,
 * and then leads to the next level, costs a life or ends the game. A frame erases, updates and
 * redraws in that order, then flips the pages. Two pages take turns, so the tables keep old
 * sprites and positions beside the current ones, and what is erased was drawn two frames earlier.
 * Set-up must fill both pages and the background copy before the first frame, since erasing copies
 * from that background.
 */
#include "game/frame_loop.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "game/craft.hpp"
#include "game/level_load.hpp"
#include "game/play_field.hpp"
#include "game/sprites.hpp"
#include "game/status_bar.hpp"
#include "game/table_updates.hpp"
#include "game/water.hpp"
#include "game/wind.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "sound/sequencer.hpp"
#include "state/level_exit.hpp"

namespace zog {

namespace {

constexpr int16_t kFadeFull = 256;
constexpr uint16_t kMusicFadeSteps = 17;
constexpr uint16_t kMusicVolume = 165;
// Offset from a passenger's top-left corner to its bubble's: 11 pixels right and 13 up. Drawing
// and erasing both add it, so the two must go on sharing it.
constexpr int16_t kBubbleDx = 11, kBubbleDy = -13;
// A passenger is drawn only while its top edge lies below this row.
constexpr int16_t kPassengerTopLimit = -11;

int players(const GameState& g) {
    return g.player_count == 2 ? 2 : 1;
}

bool in_front_of_crafts(uint16_t class_id) {
    return class_id != uint16_t(ObjectClassId::tree) &&
           class_id != uint16_t(ObjectClassId::dinosaur);
}

// P pressed: nothing moves until P is released and another key pressed and
// released. The music goes on meanwhile.
void pause(Program& p) {
    if (p.frame_tap) p.frame_tap->paused(true);
    // Codes polled here are dropped, because frame_work read its key event before the call. Esc
    // pressed during a pause therefore ends the pause and not the level.
    while (poll_key_event(p.pc, p.keyboard).code != scan::kPReleased) {
    }
    while (poll_key_event(p.pc, p.keyboard).code & scan::kBreak) {
    }
    while (!(poll_key_event(p.pc, p.keyboard).code & scan::kBreak)) {
    }
    if (p.frame_tap) p.frame_tap->paused(false);
}

// Restores what was drawn two frames ago on this page; the current sprite
// becomes the one to erase two frames from now.
void erase_tables(Program& p) {
    GameState& g = p.game;
    PassengerTable& pt = g.passengers;
    for (size_t i = 0; i < kPassengerSlots && pt.pass_class[i] != kTableEnd; ++i) {
        // The old sprite belongs to pass_old_px and pass_old_py, so it has to be read before the
        // current sprite replaces it in the next line.
        const int16_t sprite = pt.pass_old_sprite[i];
        pt.pass_old_sprite[i] = pt.pass_sprite[i];
        // draw_passengers leaves out rows from 192 down, so there is nothing to restore there.
        if (sprite == kNoSprite || pt.pass_old_py[i] >= kPlayFieldRows) continue;
        restore_sprite_rect(p, sprite, pt.pass_old_px[i], pt.pass_old_py[i]);
        const int16_t bubble = pt.pass_old_bubble[i];
        pt.pass_old_bubble[i] = pt.pass_bubble[i];
        if (bubble != kNoSprite)
            restore_sprite_rect(p, bubble, int16_t(pt.pass_old_px[i] + kBubbleDx),
                                int16_t(pt.pass_old_py[i] + kBubbleDy));
    }
    ObjectTable& ot = g.objects;
    for (size_t i = 0; i < kObjectSlots && ot.obj_class[i] != kTableEnd; ++i) {
        const int16_t sprite = ot.obj_old_sprite[i];
        ot.obj_old_sprite[i] = ot.obj_sprite[i];
        if (sprite != kNoSprite) restore_sprite_rect(p, sprite, ot.obj_old_px[i], ot.obj_old_py[i]);
    }
    ItemTable& it = g.items;
    // Items have no end mark: each slot is visited, from the last down to 0, and kNoSprite marks
    // one with nothing to erase.
    for (size_t i = kItemSlots; i-- > 0;) {
        const int16_t sprite = it.item_old_sprite[i];
        it.item_old_sprite[i] = it.item_sprite[i];
        if (sprite != kNoSprite)
            restore_sprite_rect(p, sprite, it.item_old_px[i], it.item_old_py[i]);
    }
}

void draw_passengers(Program& p) {
    PassengerTable& t = p.game.passengers;
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i) {
        if (t.pass_sprite[i] == kNoSprite) continue;
        t.pass_old_px[i] = t.pass_px[i];
        t.pass_old_py[i] = t.pass_py[i];
        // Positions are kept in 1/32 pixel; shifting right by 5 gives the pixel, so 3200 becomes
        // 100. The old pixel position had to be saved first, for the erase on this page's
        // neighbour.
        t.pass_px[i] = asr16(t.pass_x[i], 5);
        t.pass_py[i] = asr16(t.pass_y[i], 5);
        if (t.pass_py[i] > kPassengerTopLimit && t.pass_py[i] < kPlayFieldRows)
            draw_sprite(p, t.pass_sprite[i], t.pass_px[i], t.pass_py[i]);
    }
}

// The objects behind the crafts (trees, dinosaurs) or in front of them.
void draw_objects(Program& p, bool in_front) {
    ObjectTable& t = p.game.objects;
    for (size_t i = 0; i < kObjectSlots && t.obj_class[i] != kTableEnd; ++i) {
        if (in_front_of_crafts(t.obj_class[i]) != in_front || t.obj_sprite[i] == kNoSprite)
            continue;
        t.obj_old_px[i] = t.obj_px[i];
        t.obj_old_py[i] = t.obj_py[i];
        t.obj_px[i] = asr16(t.obj_x[i], 5);
        t.obj_py[i] = asr16(t.obj_y[i], 5);
        // draw_sprite would send a row of 192 or more to the status area, so such an object is not
        // drawn.
        if (t.obj_py[i] < kPlayFieldRows) draw_sprite(p, t.obj_sprite[i], t.obj_px[i], t.obj_py[i]);
    }
}

void draw_items(Program& p) {
    ItemTable& t = p.game.items;
    for (size_t i = kItemSlots; i-- > 0;) {
        if (t.item_sprite[i] == kNoSprite) continue;
        t.item_old_px[i] = t.item_px[i];
        t.item_old_py[i] = t.item_py[i];
        t.item_px[i] = asr16(t.item_x[i], 5);
        t.item_py[i] = asr16(t.item_y[i], 5);
        if (t.item_py[i] < kPlayFieldRows)
            draw_sprite(p, t.item_sprite[i], t.item_px[i], t.item_py[i]);
    }
}

// Uses the pixel positions that draw_passengers set earlier in the same frame, so it must run
// after it.
void draw_bubbles(Program& p) {
    const PassengerTable& t = p.game.passengers;
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i)
        if (t.pass_sprite[i] != kNoSprite && t.pass_bubble[i] != kNoSprite)
            draw_sprite(p, t.pass_bubble[i], int16_t(t.pass_px[i] + kBubbleDx),
                        int16_t(t.pass_py[i] + kBubbleDy));
}

void hide_table_sprites(GameState& g) {
    g.passengers.pass_sprite.fill(kNoSprite);
    g.passengers.pass_old_sprite.fill(kNoSprite);
    g.objects.obj_sprite.fill(kNoSprite);
    g.objects.obj_old_sprite.fill(kNoSprite);
    g.items.item_sprite.fill(kNoSprite);
    g.items.item_old_sprite.fill(kNoSprite);
}

}  // namespace

uint16_t levels_of_mode(const Program& p) {
    const int mode = p.game.mode();
    return std::min(levels_in_mode[size_t(mode)], LevelSet(p.content.level_set).order_length(mode));
}

void set_up_level(Program& p, GameScreens& screens) {
    GameState& g = p.game;
    p.screen = Screen::level_intro;
    g.clear_level_block();
    g.energy = energy_full;
    g.fade_step = kFadeStep;
    reset_status_caches(p);
    load_level(p);
    screens.show_level_intro(p);

    clear_video_memory(p.pc);
    blank_palette(p.pc);
    // Content without a palette (a partial or damaged set) keeps the screen black.
    if (p.content.game_palette.size() >= kPaletteBytes)
        load_game_palette(p.palette, p.content.game_palette.first<kPaletteBytes>());
    // The map is drawn once, saved as the background and, after the flip, restored from there to
    // the other page. Both pages then start with the same picture.
    draw_map(p);
    save_background(p.pc, p.display);
    flip_pages(p.pc, p.display);
    restore_page(p.pc, p.display);
    draw_status_frame(p);
    update_objects(p);
    update_passengers(p);
    // With no current or old sprite left, the first frame has nothing to erase from the fresh
    // pages, whatever the updates above have set.
    hide_table_sprites(g);
}

void frame_top(Program& p) {
    if (p.frame_tap) p.frame_tap->frame_top(p);
}

bool frame_wait(Program& p) {
    GameState& g = p.game;
    // The level is applied before it is stepped. A fade-out that reaches 0 therefore still writes
    // its black palette, and only a call that finds the level below 0 returns false.
    if (g.fade_level < 0) return false;
    // Above 256 the fade-in is over: palette and level are left alone, and only the retrace is
    // awaited.
    if (g.fade_level <= kFadeFull) {
        set_faded_palette(p.pc, p.palette, uint16_t(g.fade_level));
        g.fade_level = int16_t(g.fade_level + g.fade_step);
    } else {
        wait_retrace(p.pc);
    }
    return true;
}

void frame_work(Program& p) {
    GameState& g = p.game;
    const int n = players(g);
    update_status_bar(p);

    // Erasing comes before the updates, while the old sprites and positions still describe what is
    // on this page.
    for (int player = 0; player < n; ++player) erase_craft(p, player);
    erase_tables(p);
    const bool windy = g.level.wind() != 0;
    if (windy) erase_particles(p);

    update_water_line(p);
    const KeyEvent key = read_controls(p);
    if (key.code == scan::kP) pause(p);
    if (key.code == scan::kEsc) {
        // With 0 lives the decrement in play_game wraps to 255, which is -1 as int8_t, so a lost
        // attempt ends the game instead of restarting the level.
        g.lives = 0;
        begin_level_exit(g);
    }
    // Holds the crafts during the fade-in only. In a fade-out the step is not positive, so they go
    // on moving at the same low levels.
    if (!(g.fade_step > 0 && g.fade_level <= kCraftsStillUpTo))
        for (int player = 0; player < n; ++player) update_craft(p, player);
    update_passengers(p);
    update_objects(p);
    update_items(p);

    // Later sprites cover earlier ones: passengers, trees and dinosaurs, crafts, the other
    // objects, items, bubbles, then wind particles and the water surface.
    draw_passengers(p);
    draw_objects(p, false);
    for (int player = 0; player < n; ++player) draw_craft(p, player);
    draw_objects(p, true);
    draw_items(p);
    draw_bubbles(p);
    if (windy) {
        move_particles(p);
        draw_particles(p);
    }
    draw_water_surface(p);
    flip_pages(p.pc, p.display);
}

void play_game(Program& p, GameScreens& screens) {
    GameState& g = p.game;
    g.level_index = find_start_level(p);
    screens.show_game_intro(p);
    stop_music(p.pc, p.sound, kMusicFadeSteps);
    g.lives = kStartLives;
    g.fare_multiplier = 1;
    g.score = 0;
    blank_palette(p.pc);
    for (;;) {
        set_up_level(p, screens);
        play_music(p.pc, p.sound, p.content.level_music, 0, kMusicVolume);
        // frame_top also runs before the final wait, the one that returns false and ends the
        // attempt.
        p.screen = Screen::game;
        while (frame_top(p), frame_wait(p)) frame_work(p);
        stop_music(p.pc, p.sound, kMusicFadeSteps);
        // A negative result takes the game on to the next level with lives and fare multiplier
        // kept. Otherwise a life is lost, the multiplier returns to 1 and the same level is set up
        // again.
        if (int8_t(g.level_result) < 0) {
            g.level_index = uint16_t(g.level_index + 1);
            if (g.level_index < levels_of_mode(p)) continue;
            return;
        }
        // If play does not change the lives, 3 give three attempts: 3 becomes 2, 2 becomes 1, and
        // 1 becomes 0, which returns.
        g.lives = uint8_t(g.lives - 1);
        if (int8_t(g.lives) <= 0) return;  // the last attempt, or none was left (Esc)
        g.fare_multiplier = 1;
    }
}

}  // namespace zog
