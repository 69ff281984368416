#pragma once
// The sound system's records: the timer service, the FM driver's voice tables
// and the sequencer's channels, which the operations and the timer callbacks
// share.
#include "pc/interrupt_vector.hpp"
#include "sound/fm_driver.hpp"
#include "sound/sequencer.hpp"
#include "sound/timer_service.hpp"

namespace zog {

struct Sound {
    TimerService timer;
    FmDriver fm;
    Sequencer sequencer;
};

// The sound system's interrupt routines (the timer service's and the calibration's), run
// on these records; false for a routine that is not the sound system's.
bool run_sound_routine(Pc& pc, Sound& sound, InterruptHandler h);

// Runs them for a PC whose only program is the sound system (a tool, a driver's tests),
// from construction to destruction.
class SoundRoutines final : public InterruptRoutines {
  public:
    SoundRoutines(Pc& pc, Sound& sound);
    ~SoundRoutines();
    SoundRoutines(const SoundRoutines&) = delete;
    SoundRoutines& operator=(const SoundRoutines&) = delete;
    void run(Pc& pc, InterruptHandler h) override;

  private:
    Pc& pc_;
    Sound& sound_;
};

}  // namespace zog
