/*
 * Alternates between running due PIT interrupts and rendering the samples up to the next one.
 */
#include "host/sdl/audio_clock.hpp"

#include <algorithm>

#include "pc/fm_card.hpp"
#include "pc/pc.hpp"

namespace zog {

void AudioClock::start() {
    pc_.drive_timer_from_device(card_.start_device_clock(pc_.now()));
}

void AudioClock::stop() {
    pc_.drive_timer_from_main_clock();
}

void AudioClock::render(int16_t* out, size_t n) {
    while (n > 0) {
        const uint64_t due = FmCard::samples_before(pc_.next_pit_interrupt());
        const uint64_t at = pc_.clock().device_samples();
        if (due <= at) {
            pc_.run_pit_interrupt();
            continue;
        }
        // With 100 samples to the next interrupt and 256 asked for, 100 are rendered, then the
        // interrupt runs before the rest.
        const size_t k = size_t(std::min<uint64_t>(n, due - at));
        card_.render(out, k);
        pc_.device_samples_handed(k);
        out += k;
        n -= k;
    }
}

}  // namespace zog
