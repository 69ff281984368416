/*
 * Keeps the particles as a byte offset within a page plus a plane, so moving one needs no pixel
 * coordinates. seed_wind places the whole table and spreads it by running move_particles many
 * times, which needs water_row_offset set beforehand. Moving saves the previous offset, and
 * erase_particles uses that to bring back the background.
 */
#include "game/wind.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "game/random.hpp"
#include "program/program.hpp"

namespace zog {

namespace {

// The number of particles in play follows the dry air above the water line;
// a line below the play field (which no level has) still keeps to the table.
int moved_count(const GameState& g) {
    // One more than is drawn: when the line rises by one row, the particle that just left the
    // drawn range is still erased.
    return std::min(g.water_y + 2, int(kParticles));
}
int drawn_count(const GameState& g) {
    return std::min(g.water_y + 1, int(kParticles));
}

}  // namespace

void seed_particle(Program& p, int i) {
    GameState& g = p.game;
    // One draw chooses both the edge and the place on it. With water_y 100, r = 5 is column 5 of
    // the top row, while r = 350 is row 30 at the upwind edge.
    const uint16_t r = random_below(p, uint16_t(320 + g.water_y));
    uint16_t row = 0, column = r;
    if (r >= 320) {
        row = uint16_t(r - 320);
        column = g.level.wind() == 1 ? 319 : 0;  // the upwind edge
    }
    g.particles.particle_offset[size_t(i)] = uint16_t(row * kGameRowBytes + (column >> 2));
    g.particles.particle_plane[size_t(i)] = uint8_t(column & 3);
}

void seed_wind(Program& p) {
    WindParticles& w = p.game.particles;
    w.particle_offset.fill(0);
    w.particle_old_offset.fill(0);
    if (p.game.level.wind() == 0) return;
    for (int i = int(kParticles) - 1; i >= 0; --i) seed_particle(p, i);
    for (uint16_t k = 0; k < kWarmUpMoves; ++k) move_particles(p);
}

void move_particles(Program& p) {
    GameState& g = p.game;
    WindParticles& w = g.particles;
    const int s = g.level.wind() == 1 ? -1 : 1;
    const int count = moved_count(g);
    for (int i = 0; i < count; ++i) {
        const size_t k = size_t(i);
        w.particle_old_offset[k] = w.particle_offset[k];
        const bool even = (i & 1) == 0;
        uint16_t offset = uint16_t(w.particle_offset[k] + (even ? 3 : 2) * kGameRowBytes);
        // Even particles go 3 rows down and 3 pixels sideways, odd ones 2 and 2, so two speeds
        // mix.
        int plane = w.particle_plane[k] + (even ? 3 : 2) * s;
        // Leaving the four planes moves to the neighbouring byte: plane 1 less 3 is -2, which
        // becomes plane 2 one byte to the left.
        if (plane < 0 || plane > 3) {
            offset = uint16_t(offset + s);
            plane &= 3;
        }
        if (offset >= g.water_row_offset) {
            seed_particle(p, i);
        } else {
            w.particle_offset[k] = offset;
            w.particle_plane[k] = uint8_t(plane);
        }
    }
}

void erase_particles(Program& p) {
    const WindParticles& w = p.game.particles;
    Vga& vga = p.pc.vga();
    const uint16_t from = p.display.background_page, to = p.display.draw_page;
    const int count = moved_count(p.game);
    for (int i = 0; i < count; ++i) {
        const uint16_t at = w.particle_old_offset[size_t(i)];
        // Copies the four pixels that share the byte, since the old plane is not kept.
        for (int plane = 0; plane < 4; ++plane)
            vga.plane(plane, uint16_t(to + at)) = vga.plane(plane, uint16_t(from + at));
    }
}

void draw_particles(Program& p) {
    const WindParticles& w = p.game.particles;
    const uint16_t page = p.display.draw_page;
    const int count = drawn_count(p.game);
    for (int i = 0; i < count; ++i)
        p.pc.vga().plane(w.particle_plane[size_t(i)],
                         uint16_t(page + w.particle_offset[size_t(i)])) = kParticleColour;
}

}  // namespace zog
