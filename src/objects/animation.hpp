#pragma once
// Stepping through animation sequences: a countdown to the next step and the
// position in the sequence, -1 before the first step.
#include <cstddef>
#include <cstdint>

#include "objects/classes.hpp"

namespace zog {

// ---- passengers: one step every anim_delay frames ----

inline void reset_animation(PassengerTable& t, size_t i) {
    t.pass_anim_index[i] = -1;
    t.pass_anim_count[i] = 1;
}

// Counts the frame down; true on a step, which moves the position on by one.
inline bool tick(PassengerTable& t, size_t i, const PassengerClass& c) {
    t.pass_anim_count[i] = int16_t(t.pass_anim_count[i] - 1);
    if (t.pass_anim_count[i] != 0) return false;
    t.pass_anim_count[i] = c.anim_delay;
    t.pass_anim_index[i] = int16_t(t.pass_anim_index[i] + 1);
    return true;
}

// The entry at the position becomes the sprite; at the end mark the sequence
// starts again.
inline void show_looping(PassengerTable& t, size_t i, Sequence s) {
    if (sequence_entry(s, t.pass_anim_index[i]) == kSequenceEnd) t.pass_anim_index[i] = 0;
    t.pass_sprite[i] = sequence_entry(s, t.pass_anim_index[i]);
}

// ---- objects: one step every n frames, n given by the state ----

inline void reset_animation(ObjectTable& t, size_t i) {
    t.obj_anim_index[i] = -1;
    t.obj_anim_count[i] = 1;
}

inline bool step_due(ObjectTable& t, size_t i, int16_t n) {
    t.obj_anim_count[i] = int16_t(t.obj_anim_count[i] - 1);
    if (t.obj_anim_count[i] != 0) return false;
    t.obj_anim_count[i] = n;
    t.obj_anim_index[i] = int16_t(t.obj_anim_index[i] + 1);
    return true;
}

inline void show_looping(ObjectTable& t, size_t i, Sequence s) {
    if (sequence_entry(s, t.obj_anim_index[i]) == kSequenceEnd) t.obj_anim_index[i] = 0;
    t.obj_sprite[i] = sequence_entry(s, t.obj_anim_index[i]);
}

// Shows the entry at the position; false, leaving the sprite, at the end mark.
inline bool show_once(ObjectTable& t, size_t i, Sequence s) {
    const int16_t e = sequence_entry(s, t.obj_anim_index[i]);
    if (e == kSequenceEnd) return false;
    t.obj_sprite[i] = e;
    return true;
}

}  // namespace zog
