#include "program/play_states.hpp"

namespace zog {

std::string PlayStates::ask_save(const Program& p) {
    if (p.pc.replaying()) return kReplaying;
    if (!in_level_play(p)) return kNoSaveOutsideLevel;
    if (paused_) return "no save while paused";
    save_asked_ = true;
    return "saved";
}

std::string PlayStates::ask_load(const Program& p) {
    if (p.pc.replaying()) return kReplaying;
    if (!slot_full_ && !save_asked_) return "nothing saved to load";
    if (!in_level_play(p)) return kNoLoadOutsideLevel;
    if (paused_) return "no load while paused";
    load_asked_ = true;
    return "loaded";
}

std::string PlayStates::rewind(const Program& p, bool held) {
    rewinding_ = held && in_level_play(p) && !paused_ && !p.pc.replaying();
    since_step_ = 0;
    if (!held) return "";
    if (p.pc.replaying()) return kReplaying;
    if (!in_level_play(p)) return "no rewind outside a level";
    return paused_ ? "no rewind while paused" : "rewinding";
}

void PlayStates::take_up(const Snapshot& s) {
    if (!slot_) slot_ = std::make_unique<Snapshot>();
    *slot_ = s;
    slot_mark_ = 0;
    slot_full_ = true;
    made_here_ = false;
}

uint32_t PlayStates::attempt(const Program& p) {
    return uint32_t(p.game.level_index) << 8 | p.game.lives;
}

void PlayStates::put_back(Program& p, const Snapshot& s, int64_t at) {
    restore_snapshot(p, card_, s);
    cut(at);
    // The ring's next snapshot is a spacing after this one.
    since_push_ = 0;
    attempt_ = attempt(p);
}

void PlayStates::frame_top(Program& p) {
    if (save_asked_) {
        save_asked_ = false;
        if (!slot_) slot_ = std::make_unique<Snapshot>();
        take_snapshot(p, card_, *slot_);
        slot_mark_ = mark();
        slot_full_ = true;
        made_here_ = true;
    }
    if (load_asked_ && slot_full_) {
        load_asked_ = false;
        put_back(p, *slot_, slot_mark_);
        // The rewind goes back from here: what it held of the other timeline is gone.
        ring_.clear();
    }
    if (rewinding_) {
        // Held into another attempt (a new level): nothing of this one to go back to.
        if (attempt(p) != attempt_) ring_.clear();
        if (since_step_++ % kRewindFramesPerStep != 0 || ring_.empty()) return;
        const SnapshotRing::Entry& e = ring_.newest();
        put_back(p, e.snapshot, e.mark);
        // The attempt's first snapshot stays, where the rewind stops.
        if (ring_.size() > 1) ring_.drop_newest();
        return;
    }
    if (attempt(p) != attempt_ || ring_.empty()) {
        ring_.clear();
        attempt_ = attempt(p);
    } else if (++since_push_ < kRewindSpacing) {
        return;
    }
    since_push_ = 0;
    SnapshotRing::Entry& e = ring_.push();
    take_snapshot(p, card_, e.snapshot);
    e.mark = mark();
}

}  // namespace zog
