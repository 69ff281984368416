/*
 * Plays scripted scenes over a map background, with a palette fade at each end.
 * draw_sequence_background must come first, since it leaves both pages and the saved background
 * ready; play_sequence then erases, steps, draws and flips once a frame. Scripts, handlers and
 * input end a scene the same way, by turning fade_step negative, and the loop returns when
 * fade_level falls below 0.
 */
#include "shell/scenes.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "formats/ice_depacker.hpp"
#include "formats/level_set.hpp"
#include "game/play_field.hpp"
#include "game/sprites.hpp"
#include "game/water.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "shell/game_screens.hpp"
#include "shell/screen_text.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

constexpr int16_t kFadeFull = 256;
constexpr int16_t kSceneFadeStep = 4;

void hide_table_sprites(GameState& g) {
    g.objects.obj_sprite.fill(kNoSprite);
    g.objects.obj_old_sprite.fill(kNoSprite);
    g.items.item_sprite.fill(kNoSprite);
    g.items.item_old_sprite.fill(kNoSprite);
}

// Once faded in, the level rests at 260: this makes it 256, and the loop then shows 256, 252 and
// so on to 0 before -4 ends the scene. The check gives later calls no effect, so the fade keeps
// its pace.
void start_fade_out(GameState& g) {
    if (g.fade_step < 0) return;
    g.fade_step = -kSceneFadeStep;
    g.fade_level = int16_t(g.fade_level - kSceneFadeStep);
}

void run_handler(Program& p, const Actor& a) {
    switch (a.handler) {
        case ActorHandler::none:
            break;
        case ActorHandler::end_on_hidden:
            if (a.sprite == kHiddenSprite) {
                p.game.fade_step = -kSceneFadeStep;
                p.game.fade_level = int16_t(p.game.fade_level - kSceneFadeStep);
            }
            break;
        // fine_x counts 1/32 pixels, so 6400 is x 200 and leaves a room of 120. Past the right
        // edge the room is negative and the width becomes 0.
        case ActorHandler::clip_logo_width: {
            const int16_t room = int16_t(320 - asr16(a.fine_x, 5));
            p.front_end.title_logo_width = uint8_t(std::clamp<int16_t>(room, 0, kTitleLogoWidth));
            break;
        }
    }
}

bool all_finished(const FrontEnd& f) {
    return std::all_of(f.actors.begin(), f.actors.begin() + long(f.actor_count),
                       [](const Actor& a) { return a.finished != 0; });
}

}  // namespace

void draw_sequence_background(Program& p, SceneBackground kind) {
    GameState& g = p.game;
    const bool logo = kind == SceneBackground::with_logo;
    g.water_y = logo ? 192 : 180;
    blank_palette(p.pc);
    clear_video_memory(p.pc);
    use_game_palette(p);
    // The shared picture buffer serves as scratch space for the unpacked maps, of which one is
    // copied out.
    ice_unpack(p.content.map_block, p.picture_buffer);
    const size_t map = size_t(logo ? kLogoMap : kPlainMap) * kMapBytes;
    std::copy_n(p.picture_buffer.begin() + long(map), kMapBytes, g.tile_map.begin());
    draw_map(p);
    if (logo) draw_title_logo(p);
    // Saved before the water is drawn, so restoring a part of the page brings back the map without
    // the water surface.
    save_background(p.pc, p.display);
    flip_pages(p.pc, p.display);
    restore_page(p.pc, p.display);
    if (g.water_y < 192) draw_water_surface(p);
    flip_pages(p.pc, p.display);
}

void step_actors(Program& p) {
    const SceneScripts scripts(p.content.scene_scripts);
    FrontEnd& f = p.front_end;
    for (size_t i = 0; i < f.actor_count; ++i)
        if (advance_actor(scripts, f.actors[i])) run_handler(p, f.actors[i]);
}

void draw_actors(Program& p) {
    FrontEnd& f = p.front_end;
    for (size_t i = 0; i < f.actor_count; ++i) {
        Actor& a = f.actors[i];
        if (a.sprite == kHiddenSprite) continue;
        a.old_px = a.px;
        a.old_py = a.py;
        a.px = asr16(a.fine_x, 5);
        a.py = asr16(a.fine_y, 5);
        if (a.px < 320 && a.py < 192) draw_sprite(p, a.sprite, a.px, a.py);
    }
}

// The page now drawn was last drawn two frames ago, so this removes the sprite and position before
// the latest ones: old_sprite is read, then takes the current sprite, while draw_actors moves px
// to old_px. It must run before step_actors changes the sprite.
void erase_actors(Program& p) {
    FrontEnd& f = p.front_end;
    for (size_t i = 0; i < f.actor_count; ++i) {
        Actor& a = f.actors[i];
        const int16_t e = a.old_sprite;
        a.old_sprite = a.sprite;
        if (e != kNoSprite && e != kHiddenSprite) restore_sprite_rect(p, e, a.old_px, a.old_py);
    }
}

PictureOutcome play_sequence(Program& p, SceneId scene) {
    GameState& g = p.game;
    FrontEnd& f = p.front_end;
    const SceneScripts scripts(p.content.scene_scripts);
    std::array<uint16_t, kMaxActors> refs{};
    f.actor_count = scripts.actors(scene, refs);
    for (size_t i = 0; i < f.actor_count; ++i) f.actors[i] = start_actor(scripts, refs[i]);
    for (Actor& a : f.actors) a.sprite = a.old_sprite = kNoSprite;
    hide_table_sprites(g);
    step_actors(p);

    f.sequence_result = kOutcomeNext;
    g.fade_level = 0;
    g.fade_step = kSceneFadeStep;
    // Takes up a key change left from the screen before, which would otherwise end the scene in
    // its first frame.
    poll_key_event(p.pc, p.keyboard);
    for (;;) {
        if (g.fade_level < 0) return f.sequence_result;
        if (g.fade_level <= kFadeFull) {
            set_faded_palette(p.pc, p.palette, uint16_t(g.fade_level));
            g.fade_level = int16_t(g.fade_level + g.fade_step);
        } else {
            wait_retrace(p.pc);
        }
        erase_actors(p);
        if (g.water_y < 192) draw_water_surface(p);
        step_actors(p);
        draw_actors(p);
        flip_pages(p.pc, p.display);
        // Once all actors have finished, input is no longer read. Until then a key during the
        // fade-out still replaces the result.
        if (!all_finished(f)) {
            if (read_joysticks(p.pc, p.joystick)) {
                f.sequence_result = kOutcomeNext;
            } else {
                const KeyEvent e = poll_key_event(p.pc, p.keyboard);
                if (!e.changed) continue;
                f.sequence_result = outcome_of_key(e.code);
            }
        }
        start_fade_out(g);
    }
}

PictureOutcome show_title_sequence(Program& p) {
    p.screen = Screen::title_sequence;
    draw_sequence_background(p, SceneBackground::plain);
    const PictureOutcome o = play_sequence(p, SceneId::title);
    // The clip handler may have narrowed the logo, so its full width is set again for later
    // screens.
    p.front_end.title_logo_width = kTitleLogoWidth;
    return o;
}

PictureOutcome show_parade_sequence(Program& p) {
    p.screen = Screen::parade_sequence;
    draw_sequence_background(p, SceneBackground::with_logo);
    return play_sequence(p, SceneId::parade);
}

void show_finale(Program& p) {
    p.screen = Screen::finale;
    draw_sequence_background(p, SceneBackground::plain);
    stop_music(p.pc, p.sound, 17);
    play_music(p.pc, p.sound, p.content.finale_music, 0, 165);
    // The outcome is dropped: Q here ends the scene, not the program.
    play_sequence(p, SceneId::finale);
}

void show_game_intro(Program& p) {
    p.screen = Screen::game_intro;
    draw_sequence_background(p, SceneBackground::plain);
    play_sequence(p, SceneId::game_opening);
}

}  // namespace zog
