/*
 * Runs a headless host on a Pc frame by frame and checks what it types and when it ends the run.
 * The host is attached and started before the first frame, since its script counts from there. It
 * ends a run by throwing ShutdownRequested out of pc.advance, so the caller's loop is cut short.
 */
#include "host/headless/headless_host.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"

namespace zog {
namespace {

struct Journal : EventTap {
    std::vector<InputEvent> seen;
    void input_event(const InputEvent& e) override { seen.push_back(e); }
};

// Runs frames of the PC with the host attached, the way the program's waits do.
void run_frames(Pc& pc, uint64_t n) {
    // The step is worked out afresh from the current time, so each pass lands exactly on a frame
    // start even if the first began in the middle of a frame.
    for (uint64_t i = 0; i < n; ++i) pc.advance(uint32_t(frame_start(pc.frame() + 1) - pc.now()));
}

TEST(HeadlessHost, TypesOneCharacterEveryTwoFramesShiftedForCapitals) {
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse("wait 1\ntype aB\npress ESC\n", "t", error)) << error;
    Pc pc;
    Journal tap;
    pc.attach_event_tap(&tap);
    HeadlessHost host(&script, 0, {});
    pc.attach_host(&host);
    host.start(pc);
    // The script may finish within the ten frames. The exception is then the normal end, and the
    // journal is compared either way.
    try {
        run_frames(pc, 10);
    } catch (const ShutdownRequested&) {
    }
    const Key a = *key_by_name("A"), b = *key_by_name("B"), shift = *key_by_name("LSHIFT"),
              esc = *key_by_name("ESC");
    struct Want {
        uint64_t frame;
        Key key;
        bool down;
    };
    // After one frame of waiting, a is down in frame 1 and up in 2. B takes 3 and 4, with shift
    // going down before it and up after it, and ESC follows in 5.
    const std::vector<Want> want{{1, a, true},  {2, a, false},     {3, shift, true}, {3, b, true},
                                 {4, b, false}, {4, shift, false}, {5, esc, true}};
    ASSERT_EQ(tap.seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(tap.seen[i].time, frame_start(want[i].frame)) << i;
        EXPECT_EQ(tap.seen[i].key, want[i].key) << i;
        EXPECT_EQ(tap.seen[i].down, want[i].down) << i;
    }
}

TEST(HeadlessHost, WithoutAScriptTheFrameCountEndsTheRun) {
    Pc pc;
    HeadlessHost host(nullptr, 50, {});
    pc.attach_host(&host);
    host.start(pc);
    EXPECT_THROW(run_frames(pc, 100), ShutdownRequested);
    EXPECT_EQ(pc.frame(), 50u);
}

}  // namespace
}  // namespace zog
