/*
 * Gathers the FM card's samples in a fixed buffer and hands them through the output stage to the
 * page. Catching the card up delivers samples through samples(), and turn() then flushes what has
 * gathered.
 */
#include "host/web/web_audio.hpp"

#include <algorithm>
#include <cstring>

#include "host/web/page.hpp"
#include "pc/fm_card.hpp"

namespace zog {

WebAudio::~WebAudio() {
    // The card was given a pointer to this object, so it must let go before the object is gone.
    if (on_) card_.record_to(nullptr);
}

void WebAudio::turn(PitTime now) {
    const bool on = page::sound_on();
    if (on != on_) {
        // The samples up to the switch go where they were going.
        card_.catch_up(now);
        flush();
        card_.record_to(on ? this : nullptr);
        on_ = on;
    }
    if (const int volume = page::volume(); volume != stage_.volume()) stage_.set_volume(volume);
    card_.catch_up(now);
    flush();
}

void WebAudio::samples(const int16_t* data, size_t n) {
    while (n > 0) {
        // A full buffer goes out early, so a block larger than the room left is split, not cut.
        if (count_ == buffer_.size()) flush();
        const size_t k = std::min(n, buffer_.size() - count_);
        std::memcpy(buffer_.data() + count_, data, k * sizeof(int16_t));
        count_ += k;
        data += k;
        n -= k;
    }
}

void WebAudio::flush() {
    stage_.process(buffer_.data(), count_);
    if (count_ > 0) page::samples(buffer_.data(), count_);
    count_ = 0;
}

}  // namespace zog
