#include "program/snapshot.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pc/fm_card.hpp"
#include "pc/host.hpp"
#include "pc/keys.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"
#include "shell/state_json.hpp"

namespace zog {
namespace {

// What a run looks like at a frame top: its state dump and the picture on the screen.
struct Look {
    std::string dump;
    IndexedFrame picture{};
    bool operator==(const Look&) const = default;
};

// The whole program with the FM card, started at a level, with a look at every frame top
// (where the test takes and puts back snapshots) and at every retrace (where it presses
// keys by the frame number the PC counts, so that a run put back plays the same keys).
class PlayedRun final : public Host, public FrameTap {
  public:
    explicit PlayedRun(uint16_t level) : level_(level) {
        pc.attach_fm(&card);
        pc.attach_host(this);
        p.frame_tap = this;
    }
    std::function<void(PlayedRun&)> at_frame_top = [](PlayedRun&) {};
    std::function<void(Pc&)> at_retrace = [](Pc&) {};

    void run() {
        try {
            program_entry(p, {level_, {}, {}});
        } catch (const PowerOff&) {
        } catch (const ProcessExit&) {
        }
    }
    Look look() const { return {state_json(p), pc.shown_frame()}; }
    void stop() { pc.request_power_off(); }
    int tops = 0;  // frame tops seen, whatever was put back

    Pc pc;
    FmCard card{pc};
    Program p{pc};

  private:
    void frame_top(Program&) override {
        ++tops;
        at_frame_top(*this);
    }
    void retrace(Pc& on) override {
        // The level's introduction waits for a key.
        if (p.screen == Screen::level_intro && on.frame() % 8 < 2)
            on.key(*key_by_name("SPACE"), on.frame() % 8 == 0);
        at_retrace(on);
    }
    void idle(Pc&) override {}
    uint16_t level_;
};

// Keys by the frame from a base frame: thrust and steer, fire now and then.
void play_keys(Pc& pc, uint64_t base) {
    if (pc.frame() <= base) return;
    const uint64_t f = pc.frame() - base;
    static const Key up = *key_by_name("UP"), left = *key_by_name("LEFT"),
                     right = *key_by_name("RIGHT"), fire = *key_by_name("RCTRL");
    if (f % 40 == 1) pc.key(up, true);
    if (f % 40 == 25) pc.key(up, false);
    if (f % 60 == 5) pc.key(f % 120 < 60 ? left : right, true);
    if (f % 60 == 35) pc.key(f % 120 < 60 ? left : right, false);
    if (f % 90 == 50) pc.key(fire, true);
    if (f % 90 == 53) pc.key(fire, false);
}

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
            if (base) play_keys(pc, base);
        };
        r.at_frame_top = [&](PlayedRun& run) {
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
        ASSERT_EQ(r.tops, c.before + 2 * c.after) << "level " << c.level;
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
