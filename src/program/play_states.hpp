#pragma once
// The player's saved states: a quick save and load, and a rewind through the last seconds
// of the level attempt. Asked for between frames (by the window's or the page's keys) and
// done at the next frame top of play, the one point where a snapshot is whole. While the
// game is paused none comes until the pause ends, so each is refused there rather than
// done later, when the player no longer expects it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pc/fm_card.hpp"
#include "program/program.hpp"
#include "program/snapshot.hpp"
#include "program/snapshot_ring.hpp"

namespace zog {

// Why a save or a load is not done: the screen is not a level's.
inline constexpr const char* kNoSaveOutsideLevel = "no save outside a level";
inline constexpr const char* kNoLoadOutsideLevel = "no load outside a level";
// A demo being replayed goes on by its own times: a moment put back would leave it behind.
inline constexpr const char* kReplaying = "no saved states while a demo plays";

// Whether the next frame top is this level's: once its frame loop has ended (the fade out
// done) the screen is still the level's, but the next frame top is the next level's.
inline bool in_level_play(const Program& p) {
    return p.screen == Screen::game && p.game.fade_level >= 0;
}

class PlayStates final : public FrameTap {
  public:
    // The rewind's memory, and the frames of play between two of its snapshots.
    static constexpr size_t kRewindBytes = size_t(64) << 20;
    static constexpr int kRewindSpacing = 25;
    // While rewinding, each snapshot is shown for this many frames.
    static constexpr int kRewindFramesPerStep = 3;

    // card: the FM card whose chip the snapshots hold, or nullptr for none.
    explicit PlayStates(FmCard* card, size_t rewind_bytes = kRewindBytes)
        : card_(card), ring_(rewind_bytes) {}

    // Ask for a save or a load at the next frame top; each answers the note for the player:
    // what will be done, or why nothing can be.
    std::string ask_save(const Program& p);
    std::string ask_load(const Program& p);
    // The rewind key went down or came up.
    std::string rewind(const Program& p, bool held);
    // Whether play runs backwards now (the rewind held and taken).
    bool rewinding() const { return rewinding_; }

    void frame_top(Program& p) override;
    void paused(bool on) override { paused_ = on; }

    // A recording's place at a snapshot's moment, taken with it; and, whenever a snapshot
    // is put back, called with its place (a recording is cut back there).
    std::function<int64_t()> mark = [] { return int64_t(0); };
    std::function<void(int64_t)> cut = [](int64_t) {};

    const SnapshotRing& ring() const { return ring_; }

    // The quick save that a quick save made in this run, else nullptr; and one of another run
    // (kept in a file) taken up in its place, for the quick load until the next quick save.
    // A taken-up save has no place in this run's recording: take none up while recording.
    const Snapshot* made_here() const { return made_here_ ? slot_.get() : nullptr; }
    void take_up(const Snapshot& s);

  private:
    void put_back(Program& p, const Snapshot& s, int64_t at);
    // Where the level attempt stands: a new one begins whenever it changes.
    static uint32_t attempt(const Program& p);

    FmCard* card_;
    std::unique_ptr<Snapshot> slot_;  // the quick save, made at the first: 390 KiB
    int64_t slot_mark_ = 0;
    bool slot_full_ = false;
    bool made_here_ = false;
    bool save_asked_ = false, load_asked_ = false;
    bool paused_ = false;

    SnapshotRing ring_;
    bool rewinding_ = false;
    int since_push_ = 0;  // frame tops since the ring's newest, while playing
    int since_step_ = 0;  // frame tops since the last step back, while rewinding
    uint32_t attempt_ = 0;
};

}  // namespace zog
