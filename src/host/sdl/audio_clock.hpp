#pragma once
// The PC's timer and its FM card run by an audio device. The device asks for samples; they
// are rendered piece by piece, and between the pieces the PIT's interrupts are delivered at
// their sample positions, so the music is timed to the sample whatever the device's
// buffer size.
#include <cstddef>
#include <cstdint>

namespace zog {

class Pc;
class FmCard;

class AudioClock {
  public:
    AudioClock(Pc& pc, FmCard& card) : pc_(pc), card_(card) {}

    // Main thread, before the device runs: the PIT and the chip leave the main clock.
    void start();
    // Main thread, once the device has stopped calling render().
    void stop();
    // The device's thread: the next n samples at the chip's rate. No heap allocation.
    void render(int16_t* out, size_t n);

  private:
    Pc& pc_;
    FmCard& card_;
};

}  // namespace zog
