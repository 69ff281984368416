#pragma once
// The water line, which may rise during a level, and its animated surface.
#include <cstdint>

namespace zog {

struct Program;

inline constexpr int16_t kSurfaceColumns = 320;
inline constexpr int kSurfacePhases = 3;
inline constexpr uint8_t kPhaseFrames = 6;  // wave_delay's start: a phase lasts 7 frames

// Once per frame before the controls: moves the line every second frame and
// brings each change of it into both display pages.
void update_water_line(Program& p);
// Last in the draw phase: the surface row of the current phase at water_y.
void draw_water_surface(Program& p);

}  // namespace zog
