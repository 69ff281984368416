/*
 * Queues requests to save or load a state and carries them out at a frame top. Asking only checks
 * and queues; frame_top then works through the queue in the order asked, with one buffer_ shared
 * by all transfers. A starting state is the exception: it is decoded at once and waits in that
 * buffer for the next frame top.
 */
#include "program/state_files.hpp"

#include "program/play_states.hpp"
#include "program/state_file.hpp"

namespace zog {

StateFiles::StateFiles(FmCard* card, std::string zog_version, Write write, Read read)
    : card_(card),
      version_(std::move(zog_version)),
      write_(std::move(write)),
      read_(std::move(read)) {}

std::string StateFiles::ask_save(const Program& p, const std::string& path) {
    if (p.pc.replaying()) return kReplaying;
    if (!in_level_play(p)) return kNoSaveOutsideLevel;
    asks_.push_back({true, path});
    return "";
}

std::string StateFiles::ask_load(const Program& p, const std::string& path) {
    if (p.pc.replaying()) return kReplaying;
    if (!in_level_play(p)) return kNoLoadOutsideLevel;
    asks_.push_back({false, path});
    return "";
}

std::string StateFiles::decode(const Program& p, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::string error = read_(path, bytes); !error.empty()) return error;
    if (!buffer_) buffer_ = std::make_unique<Snapshot>();
    const std::string why = read_state_file(bytes, p.content, version_, *buffer_);
    // read_ names the file in its own reason, but read_state_file sees only bytes, so the path is
    // added here.
    return why.empty() ? why : path + ": " + why;
}

std::string StateFiles::start_from(const Program& p, const std::string& path) {
    std::string why = decode(p, path);
    // A refused file can leave buffer_ half filled, so only a successful decode may mark it for
    // restoring.
    start_pending_ = why.empty();
    return why;
}

void StateFiles::frame_top(Program& p) {
    // Must come before the asks: they reuse buffer_ and would overwrite the waiting state.
    if (start_pending_) {
        start_pending_ = false;
        restore_snapshot(p, card_, *buffer_);
        put_back();
    }
    for (const Ask& a : asks_) {
        std::string why;
        if (a.save) {
            if (!buffer_) buffer_ = std::make_unique<Snapshot>();
            take_snapshot(p, card_, *buffer_);
            const std::vector<uint8_t> bytes = write_state_file(*buffer_, p.content, version_, why);
            if (why.empty()) why = write_(a.path, bytes);
        } else if (why = decode(p, a.path); why.empty()) {
            restore_snapshot(p, card_, *buffer_);
            put_back();
        }
        // Only the first failure is kept; asks queued after it are still carried out.
        if (!why.empty() && failure_.empty()) {
            failure_ = why;
            p.pc.request_shutdown();
        }
    }
    asks_.clear();
    if (then) then->frame_top(p);
}

}  // namespace zog
