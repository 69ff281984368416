#include "host/demo_journal.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pc/pc.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

struct Journal : EventTap {
    std::vector<InputEvent> seen;
    void input_event(const InputEvent& e) override { seen.push_back(e); }
};

// Counts the end notices, so a repeated one fails the test as surely as a missing one.
struct EndWatch : Host {
    int ended = 0;
    void retrace(Pc&) override {}
    void idle(Pc&) override {}
    void input_ended(Pc&) override { ++ended; }
};

TEST(DemoJournal, ReplaysAtTheExactTimesThenHandsInputBackAndTimeGoesOn) {
    const Key up = *key_by_name("UP");
    Demo demo;
    demo.events = {{1000, up, true}, {5000, up, false}};
    demo.end = 8000;
    Pc pc;
    EndWatch host;
    Journal tap;
    pc.attach_host(&host);
    pc.attach_event_tap(&tap);
    DemoPlayer player(demo);
    pc.attach_input_source(&player);

    pc.key(*key_by_name("A"), true);  // the demo has the keyboard
    // At 7000 both events are out, but the end time of 8000 is not reached, so the player must
    // keep the input. Having no events left is not yet the end.
    pc.advance(7000);
    EXPECT_FALSE(player.ended());
    EXPECT_EQ(host.ended, 0);
    // Far past the end: the run goes on, where it once stood still at the end.
    pc.advance(uint32_t(frame_start(100)));
    EXPECT_TRUE(player.ended());
    EXPECT_EQ(host.ended, 1);
    // The end falls inside the second advance. The clock must still cover the full distance, 7000
    // plus frame_start(100), with nothing lost at the handover.
    EXPECT_EQ(pc.frame(), frame_at(7000 + frame_start(100)));
    pc.key(*key_by_name("A"), true);  // and the keyboard is the host's again

    // Two events from the demo and the last A. A fourth would mean that the A pressed at time 0
    // had got through.
    ASSERT_EQ(tap.seen.size(), 3u);
    EXPECT_EQ(tap.seen[0].time, 1000u);
    EXPECT_TRUE(tap.seen[0].down);
    EXPECT_EQ(tap.seen[1].time, 5000u);
    EXPECT_FALSE(tap.seen[1].down);
    EXPECT_EQ(tap.seen[2].key, *key_by_name("A"));
    EXPECT_EQ(tap.seen[2].time, pc.now());
}

TEST(DemoJournal, TheRecorderWritesWhatTheTapSawAndItReplaysTheSame) {
    Demo recorded;
    DemoRecorder recorder(recorded);
    Pc pc;
    pc.attach_event_tap(&recorder);
    pc.advance(300);
    pc.key(*key_by_name("ESC"), true);
    pc.advance(300);
    pc.key(*key_by_name("ESC"), false);
    ASSERT_EQ(recorded.events.size(), 2u);
    // Times are counted from the start of the Pc, not from the event before: 300, then 300 + 300 =
    // 600.
    EXPECT_EQ(recorded.events[0].time, 300u);
    EXPECT_EQ(recorded.events[1].time, 600u);

    Pc again;
    Journal tap;
    again.attach_event_tap(&tap);
    DemoPlayer player(recorded);
    again.attach_input_source(&player);
    again.advance(1000);
    ASSERT_EQ(tap.seen.size(), 2u);
    EXPECT_EQ(tap.seen[0].time, recorded.events[0].time);
    EXPECT_EQ(tap.seen[1].time, recorded.events[1].time);
    EXPECT_TRUE(player.ended());
}

// A snapshot loaded while recording: the file loses what came after the snapshot's moment
// and goes on from it, as often as the same snapshot is loaded, so that it replays to what
// the player saw.
TEST(DemoJournal, ARecordingCutBackGoesOnFromTheCutAndReadsWhole) {
    ScratchDir dir("journal-cut");
    const std::string path = (dir / "cut.demo").string();
    const Key up = *key_by_name("UP"), fire = *key_by_name("RCTRL");
    std::ofstream out(path);
    Demo header;
    header.version = "test";
    header.seed = 7;
    write_demo_header(out, header);
    DemoWriter writer(out);
    writer.input_event({100, up, true});
    writer.input_event({200, up, false});
    const std::streampos mark = out.tellp();
    for (PitTime t : {300, 400, 500}) writer.input_event({t, fire, t != 400});
    ASSERT_TRUE(cut_recording(out, path, mark));
    writer.input_event({250, fire, true});
    ASSERT_TRUE(cut_recording(out, path, mark));  // loaded again before that key
    writer.input_event({260, up, true});
    write_demo_end(out, 900);
    out.close();

    Demo read;
    std::string error;
    ASSERT_TRUE(read.load(path, error)) << error;
    EXPECT_EQ(read.seed, 7);
    ASSERT_EQ(read.events.size(), 3u);
    const std::vector<PitTime> times = {read.events[0].time, read.events[1].time,
                                        read.events[2].time};
    EXPECT_EQ(times, (std::vector<PitTime>{100, 200, 260}));
    EXPECT_EQ(read.events[2].key, up);
    EXPECT_TRUE(read.events[2].down);
    EXPECT_EQ(read.end, 900u);
    // A file that cannot be cut says so.
    std::ofstream closed;
    EXPECT_FALSE(cut_recording(closed, (dir / "none").string(), 0));
}

// A stick moved while recording replays at its time, and the host's own stick
// changes wait while the demo has the input.
TEST(DemoJournal, SticksAreRecordedAndReplayedLikeKeys) {
    const Stick pushed{true, {500, 0}, {true, false}};
    Demo recorded;
    DemoRecorder recorder(recorded);
    Pc pc;
    pc.attach_event_tap(&recorder);
    pc.advance(400);
    pc.set_stick(1, pushed);
    ASSERT_EQ(recorded.events.size(), 1u);
    EXPECT_EQ(recorded.events[0].time, 400u);
    EXPECT_EQ(recorded.events[0].stick, 1);
    EXPECT_EQ(pc.game_port().stick(1).axis, pushed.axis);

    Pc again;
    DemoPlayer player(recorded);
    again.attach_input_source(&player);
    // The position differs from the recorded one, so the axis check below would show if this call
    // had won.
    again.set_stick(1, Stick{true, {1000, 1000}, {}});  // the demo has the input
    EXPECT_FALSE(again.game_port().stick(1).connected);
    // 399 ticks and then 1 close in on the recorded time of 400: the change must not come early,
    // and must be there once the advance reaches it.
    again.advance(399);
    EXPECT_FALSE(again.game_port().stick(1).connected);
    again.advance(1);
    EXPECT_TRUE(again.game_port().stick(1).connected);
    EXPECT_EQ(again.game_port().stick(1).axis, pushed.axis);
    EXPECT_EQ(again.game_port().stick(1).button, pushed.button);
}

}  // namespace
}  // namespace zog
