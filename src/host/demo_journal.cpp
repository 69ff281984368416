/*
 * Hands out the demo's events in stored order; the take() after the last sets ended_, and
 * next_time() then gives nothing.
 */
#include "host/demo_journal.hpp"

namespace zog {

std::optional<PitTime> DemoPlayer::next_time() const {
    if (next_ < demo_.events.size()) return demo_.events[next_].time;
    if (!ended_) return demo_.end;
    return std::nullopt;
}

std::optional<InputEvent> DemoPlayer::take() {
    if (next_ < demo_.events.size()) return demo_.events[next_++];
    ended_ = true;
    return std::nullopt;
}

}  // namespace zog
