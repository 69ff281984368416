/*
 * Plays levels, takes a snapshot at a frame top, puts it back and checks that play from it repeats
 * in state and picture. The frame-top callbacks count tops to decide when to take, put back and
 * stop, while the retrace callbacks press the keys. Both share `base`, the PC frame of the
 * snapshot. Keys depend only on the frames since `base`, so play from the snapshot gets the same
 * input each time.
 */
#include "program/snapshot.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "program/played_run.hpp"

namespace zog {
namespace {

struct Case {
    uint16_t level;
    int before;  // frames of play before the snapshot
    int after;   // frames played from it, twice
};

TEST(Snapshot, PuttingOneBackReplaysTheSameFramesToTheSameStateAndPicture) {
    for (const Case c : {Case{1, 30, 200}, Case{4, 150, 300}, Case{9, 1, 120}}) {
        PlayedRun r(c.level);
        auto snapshot = std::make_unique<Snapshot>();
        uint64_t base = 0;
        Look first, second, at_snapshot;
        r.at_retrace = [&](Pc& pc) {
            // Zero means no snapshot yet, so the craft flies without keys until then.
            if (base) play_keys(pc, base);
        };
        r.at_frame_top = [&](PlayedRun& run) {
            // `tops` is the test's own count and is not put back. For {1, 30, 200} the snapshot is
            // taken at top 30, put back at 230 and the replay compared at 430.
            if (run.tops == c.before) {
                take_snapshot(run.p, &run.card, *snapshot);
                base = run.pc.frame();
                at_snapshot = run.look();
            } else if (run.tops == c.before + c.after) {
                first = run.look();
                restore_snapshot(run.p, &run.card, *snapshot);
                EXPECT_EQ(run.look(), at_snapshot) << "level " << c.level;
            } else if (run.tops == c.before + 2 * c.after) {
                second = run.look();
                run.stop();
            }
        };
        r.run();
        // A run that ended early could leave both looks empty, and so equal.
        ASSERT_EQ(r.tops, c.before + 2 * c.after) << "level " << c.level;
        // Equal ends prove nothing unless the play changed the state.
        EXPECT_NE(first.dump, at_snapshot.dump) << "level " << c.level;
        EXPECT_EQ(first.dump, second.dump) << "level " << c.level;
        EXPECT_TRUE(first.picture == second.picture) << "level " << c.level;
    }
}

// A snapshot of one program put into another that has reached a frame of play: the second
// goes on as the first does, and neither reaches into the other's state.
TEST(Snapshot, TwoProgramsSideBySideGoOnAlikeFromOneSnapshot) {
    constexpr int kBefore = 80, kAfter = 250;
    PlayedRun a(3), b(6);
    auto snapshot = std::make_unique<Snapshot>();
    uint64_t base = 0;
    Look end_a, end_b;
    a.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == kBefore) {
            take_snapshot(run.p, &run.card, *snapshot);
            base = run.pc.frame();
        } else if (run.tops == kBefore + kAfter) {
            end_a = run.look();
            run.stop();
        }
    };
    a.at_retrace = [&](Pc& pc) {
        if (base) play_keys(pc, base);
    };
    a.run();
    ASSERT_EQ(a.tops, kBefore + kAfter);

    bool restored = false;
    b.at_frame_top = [&](PlayedRun& run) {
        if (run.tops == 1) {
            restore_snapshot(run.p, &run.card, *snapshot);
            // `base` is already set by the first run, so this flag is what holds the keys back
            // until the second program has the snapshot's frame count.
            restored = true;
        } else if (run.tops == 1 + kAfter) {
            end_b = run.look();
            run.stop();
        }
    };
    b.at_retrace = [&](Pc& pc) {
        if (restored) play_keys(pc, base);
    };
    b.run();
    EXPECT_EQ(end_a.dump, end_b.dump);
    EXPECT_TRUE(end_a.picture == end_b.picture);
    // The first program, stopped, is where it stopped.
    EXPECT_EQ(a.look(), end_a);
}

}  // namespace
}  // namespace zog
