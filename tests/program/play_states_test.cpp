#include "program/play_states.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/played_run.hpp"
#include "program/snapshot_ring.hpp"
#include "program/state_file.hpp"

namespace zog {
namespace {

// A run whose frame tops go to the player's saved states, with every mark taken noted with
// the state dump of its moment, and every cut back checked against it.
struct StatesRun {
    explicit StatesRun(uint16_t level, size_t rewind_bytes = PlayStates::kRewindBytes)
        : run(level), states(&run.card, rewind_bytes) {
        states.mark = [this] {
            dumps.push_back(state_json(run.p));
            return int64_t(dumps.size() - 1);
        };
        states.cut = [this](int64_t at) {
            cuts.push_back(at);
            EXPECT_EQ(state_json(run.p), dumps.at(size_t(at))) << "cut back to mark " << at;
        };
        run.at_frame_top = [this](PlayedRun& r) {
            states.frame_top(r.p);
            at_frame_top(r);
        };
        run.at_pause = [this](bool on) { states.paused(on); };
    }
    PlayedRun run;
    PlayStates states;
    std::function<void(PlayedRun&)> at_frame_top = [](PlayedRun&) {};
    std::vector<std::string> dumps;
    std::vector<int64_t> cuts;
};

// The ring overfilled: the rewind goes back through what is left of it, newest first, each
// snapshot put back to the state of its moment, and stops at the oldest, never holding more
// than its memory allows.
TEST(Rewind, AnOverfilledRingGoesBackThroughWhatItKeptAndStopsAtTheOldest) {
    constexpr size_t kKept = 4;
    constexpr int kPushes = 11;
    StatesRun r(1, kKept * sizeof(SnapshotRing::Entry) + sizeof(SnapshotRing::Entry) / 2);
    ASSERT_EQ(r.states.ring().capacity(), kKept);
    EXPECT_LE(r.states.ring().bytes(), kKept * sizeof(SnapshotRing::Entry) + 1);
    constexpr int kPlayed = (kPushes - 1) * PlayStates::kRewindSpacing + 1;
    constexpr int kHeld = (int(kKept) + 2) * PlayStates::kRewindFramesPerStep;
    uint8_t lives = 0;
    r.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 1) lives = run.p.game.lives;
        EXPECT_LE(r.states.ring().size(), kKept);
        if (run.tops == kPlayed) {
            EXPECT_EQ(r.states.rewind(run.p, true), "rewinding");
        }
        if (run.tops == kPlayed + kHeld) {
            r.states.rewind(run.p, false);
            run.stop();
        }
    };
    r.run.run();
    ASSERT_EQ(r.run.p.game.lives, lives) << "the attempt must not end on its own";
    ASSERT_EQ(r.dumps.size(), size_t(kPushes));
    // Newest first, one every few frames, then the oldest kept again and again.
    const std::vector<int64_t> expected = {10, 9, 8, 7, 7, 7};
    EXPECT_EQ(r.cuts, expected);
}

// A rewind never goes back into another attempt: held where the attempt changed (a life
// lost, the next level), it finds nothing to put back.
TEST(Rewind, NeverGoesBackIntoAnotherAttempt) {
    StatesRun r(1);
    r.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 60) {
            --run.p.game.lives;  // as if the craft had been lost
            r.states.rewind(run.p, true);
        }
        if (run.tops == 80) run.stop();
    };
    r.run.run();
    EXPECT_EQ(r.dumps.size(), 3u);  // frame tops 1, 26 and 51
    EXPECT_TRUE(r.cuts.empty());
    EXPECT_TRUE(r.states.ring().empty());
}

// Quick save, play on, quick load: the saved moment again, the recording cut back to it;
// the same save loads again later; outside a level neither is done and the note says why.
TEST(QuickSave, ALoadPutsBackTheSavedMomentAsOftenAsAsked) {
    StatesRun r(4);
    std::vector<std::string> notes;
    std::string saved_dump;
    r.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 1) notes.push_back(r.states.ask_load(run.p));
        if (run.tops == 40) notes.push_back(r.states.ask_save(run.p));
        if (run.tops == 41) saved_dump = state_json(run.p);
        if (run.tops == 150 || run.tops == 300) notes.push_back(r.states.ask_load(run.p));
        if (run.tops == 151 || run.tops == 301) {
            EXPECT_EQ(state_json(run.p), saved_dump);
        }
        if (run.tops == 320) run.stop();
    };
    r.run.at_retrace = [](Pc& pc) { play_keys(pc, 0); };
    r.run.run();
    EXPECT_EQ(notes,
              (std::vector<std::string>{"nothing saved to load", "saved", "loaded", "loaded"}));
    // The mark of the save (the ring's marks come between) is where both loads cut back to.
    ASSERT_GE(r.cuts.size(), 2u);
    EXPECT_EQ(r.cuts[0], r.cuts[1]);
    EXPECT_EQ(r.dumps.at(size_t(r.cuts[0])), saved_dump);

    PlayedRun menu(1);
    PlayStates states(nullptr);
    menu.p.screen = Screen::menu;
    EXPECT_EQ(states.ask_save(menu.p), "no save outside a level");
    EXPECT_EQ(states.ask_load(menu.p), "nothing saved to load");
    EXPECT_EQ(states.rewind(menu.p, true), "no rewind outside a level");

    // While a demo plays, in a level too: the demo would go on from where it was.
    struct Endless final : InputSource {
        std::optional<PitTime> next_time() const override { return PitTime(1) << 60; }
        std::optional<InputEvent> take() override { return std::nullopt; }
    } demo;
    menu.p.screen = Screen::game;
    menu.pc.attach_input_source(&demo);
    for (const std::string& note :
         {states.ask_save(menu.p), states.ask_load(menu.p), states.rewind(menu.p, true)})
        EXPECT_EQ(note, "no saved states while a demo plays");
    EXPECT_FALSE(states.rewinding());
}

// While the game is paused no frame top comes, so a save, a load or a rewind asked there
// would happen only when the player goes on: each is refused, with the note saying why, and
// nothing of it happens after the pause either.
TEST(SavedStates, NoneIsTakenWhilePausedAndTheNoteSaysSo) {
    StatesRun r(1);
    const Key pause = *key_by_name("P"), go_on = *key_by_name("SPACE");
    bool in_pause = false;
    int polls = 0, pauses = 0;
    std::vector<std::string> notes;
    r.run.at_pause = [&](bool on) {
        r.states.paused(on);
        in_pause = on;
        pauses += on;
    };
    r.run.at_retrace = [&](Pc& pc) {
        if (r.run.p.screen == Screen::game && r.run.tops == 30) pc.key(pause, true);
    };
    r.run.at_idle = [&](Pc& pc) {
        if (!in_pause) return;
        // P comes up, questions are asked, and another key goes down and up to go on.
        if (++polls == 5) pc.key(pause, false);
        if (polls == 10) {
            notes.push_back(r.states.ask_save(r.run.p));
            notes.push_back(r.states.ask_load(r.run.p));
            notes.push_back(r.states.rewind(r.run.p, true));
            EXPECT_FALSE(r.states.rewinding());
        }
        if (polls == 20 || polls == 21) pc.key(go_on, polls == 20);
        // A pause that does not end ends the run, failed, rather than hanging.
        if (polls == 1000) r.run.stop();
    };
    r.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 10) notes.push_back(r.states.ask_save(run.p));
        if (run.tops == 32) {
            EXPECT_FALSE(r.states.rewinding());
            EXPECT_TRUE(r.cuts.empty()) << "nothing was put back after the pause";
            notes.push_back(r.states.ask_save(run.p));
        }
        if (run.tops == 40) run.stop();
    };
    r.run.run();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"saved", "no save while paused", "no load while paused",
                                        "no rewind while paused", "saved"}));
}

// A quick save made in one run, kept as a file and taken up by the next: its quick load puts
// back the first run's moment, and only a quick save of its own is this run's to keep.
TEST(QuickSave, ASaveKeptFromAnotherRunLoadsWithTheQuickLoad) {
    std::vector<uint8_t> file;
    std::string saved_dump;
    {
        StatesRun first(2);
        first.at_frame_top = [&](PlayedRun& run) {
            if (run.tops == 60) first.states.ask_save(run.p);
            if (run.tops == 61) saved_dump = state_json(run.p);
            if (run.tops == 90) run.stop();
        };
        first.run.at_retrace = [](Pc& pc) { play_keys(pc, 0); };
        first.run.run();
        ASSERT_NE(first.states.made_here(), nullptr);
        std::string error;
        file = write_state_file(*first.states.made_here(), builtin_content(), "1", error);
        ASSERT_EQ(error, "");
    }
    auto kept = std::make_unique<Snapshot>();
    ASSERT_EQ(read_state_file(file, builtin_content(), "1", *kept), "");
    StatesRun next(5);
    next.states.cut = [](int64_t) {};  // no recording: the save has no place in one
    next.states.take_up(*kept);
    EXPECT_EQ(next.states.made_here(), nullptr);
    std::string note;
    next.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 10) note = next.states.ask_load(run.p);
        if (run.tops == 11) {
            EXPECT_EQ(state_json(run.p), saved_dump);
            run.stop();
        }
    };
    next.run.run();
    EXPECT_EQ(note, "loaded");
    EXPECT_EQ(next.states.made_here(), nullptr);
}

}  // namespace
}  // namespace zog
