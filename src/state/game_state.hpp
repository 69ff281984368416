#pragma once
// The state shared by the game engine, the front end and the input code: what
// lives for one game, for one level, and per player.
#include <array>
#include <cstdint>

#include "formats/level_set.hpp"
#include "input/controls.hpp"
#include "state/object_tables.hpp"

namespace zog {

inline constexpr size_t kCodeLength = 20;
inline constexpr size_t kParticles = 193;

// The crafts of player 1 and player 2; both are loaded in one-player mode too.
struct CraftTable {
    using Column = std::array<int16_t, 2>;
    Column craft_x{}, craft_y{}, craft_px{}, craft_py{};
    Column craft_old_px{}, craft_old_py{}, craft_old_frame{};
    Column craft_frame{}, craft_anim{}, craft_effort{}, craft_platform{};
    Column craft_vx{}, craft_vy{}, craft_impact{};
    Column cargo_icon{}, cargo_destination{}, cargo_fare{}, cargo_min_fare{};
    Column shown_cargo_icon{};
};

// Positions are display offsets within a page: row * 96 + (x >> 2).
struct WindParticles {
    std::array<uint16_t, kParticles> particle_offset{}, particle_old_offset{};
    std::array<uint8_t, kParticles> particle_plane{};
};

// What level set-up clears to zero before it loads a level.
struct LevelBlock {
    std::array<uint8_t, kMapBytes> tile_map{};
    ControlFlags control_flags{};
    uint8_t water_redraw_pending = 0;
    uint8_t wave_delay = 0;
    uint16_t wave_phase = 0;
    uint16_t energy_bar_shown = 0;
    // Palette brightness 0..256 while fading; above 256 untouched; negative ends the level.
    int16_t fade_level = 0;
    int16_t fade_step = 0;
    // The status bar's values as last drawn.
    uint8_t shown_lives = 0;
    uint32_t shown_score = 0;
    uint8_t shown_deliveries = 0;
    uint16_t shown_fare = 0;
    uint8_t shown_multiplier = 0;
    uint8_t frame_parity = 0;
    uint8_t fare_display_reset = 0;
    // Negative once the last required route is finished.
    uint8_t level_result = 0;
};

struct GameState : LevelBlock {
    // ---- for one game ----
    uint16_t player_count = 1;
    uint16_t difficulty = 1;
    ControlDevices control_device{kKeyboard, kKeyboard};
    std::array<uint8_t, kCodeLength> code_buffer{'N', 'I', 'C', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    uint16_t level_index = 0;
    uint32_t score = 0;
    uint8_t lives = 0;
    uint8_t fare_multiplier = 0;

    // ---- for one level, set by loading ----
    LevelRecord level;
    uint8_t deliveries_left = 0;
    int16_t energy = 0;
    int16_t water_level = 0;
    // The water line in pixels; sprites drawn below it come out tinted.
    int16_t water_y = 0;
    int16_t water_old_y = 0;
    // water_y * 96, as the surface was last drawn; loading leaves it as it was.
    uint16_t water_row_offset = 0;
    CraftTable crafts;
    PlatformTable platforms;
    PassengerTable passengers;
    ObjectTable objects;
    ItemTable items;
    WindParticles particles;

    // ---- for the whole run ----
    std::array<uint16_t, 4> random_state{0x7F03, 0x8134, 0x48BC, 0x2347};

    void clear_level_block() { static_cast<LevelBlock&>(*this) = LevelBlock{}; }
    int16_t& input(Control c, int player) { return control_flags[control_word(c, player)]; }
    int16_t input(Control c, int player) const { return control_flags[control_word(c, player)]; }
    // The mode's index into the level orders and code lists.
    int mode() const { return player_count - 1; }
};

}  // namespace zog
