/*
 * Renders the card's samples in pieces that end where the next timer interrupt is due.
 */
#include "host/sdl/audio_clock.hpp"

#include <algorithm>

#include "pc/fm_card.hpp"
#include "pc/pc.hpp"

namespace zog {

void AudioClock::start() {
    card_.start_device_clock(pc_.now());
    pc_.set_pit_on_main_clock(false);
}

void AudioClock::stop() {
    pc_.set_pit_on_main_clock(true);
}

void AudioClock::render(int16_t* out, size_t n) {
    while (n > 0) {
        const uint64_t due = FmCard::samples_before(pc_.next_pit_interrupt());
        const uint64_t at = card_.device_position();
        // At position 100 with an interrupt due at 130, 30 samples are rendered, then the
        // interrupt runs before sample 130.
        if (due <= at) {
            pc_.run_pit_interrupt();
            continue;
        }
        const size_t k = size_t(std::min<uint64_t>(n, due - at));
        card_.render(out, k);
        out += k;
        n -= k;
    }
}

}  // namespace zog
