/*
 * Replays a demo's events in order and then its end mark, and cuts a growing recording file back
 * to an earlier position.
 */
#include "host/demo_journal.hpp"

#include <filesystem>
#include <system_error>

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

bool cut_recording(std::ofstream& out, const std::string& path, std::streampos at) {
    // Buffered bytes must reach the file before it is resized, or a later flush would write the
    // dropped events back.
    out.flush();
    if (!out || at < 0) return false;
    std::error_code ec;
    std::filesystem::resize_file(path, uintmax_t(std::streamoff(at)), ec);
    if (ec) return false;
    out.seekp(at);
    return bool(out);
}

}  // namespace zog
