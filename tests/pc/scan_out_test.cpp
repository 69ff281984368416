#include <gtest/gtest.h>

#include <vector>

#include "pc/host.hpp"
#include "pc/pc.hpp"

namespace zog {
namespace {

// Looks at the picture at every retrace, as the hosts do, and keeps what it saw.
struct Watcher : Host {
    std::vector<IndexedFrame> seen;
    void retrace(Pc& pc) override { seen.push_back(pc.shown_frame()); }
    void idle(Pc&) override {}
};

// Draws between retraces: every frame changes video memory and the display start.
void run_frames(Pc& pc, int frames) {
    pc.bios().set_video_mode(0x13);
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < 4000; ++i)
            pc.vga().plane(i % 4, uint16_t(f * 517 + i * 3)) = uint8_t(f * 31 + i);
        pc.out8(0x3D4, 0x0C);
        pc.out8(0x3D5, uint8_t(f));
        pc.advance(frame_start(uint64_t(f) + 1) - frame_start(uint64_t(f)));
    }
}

TEST(PcScanOut, OnDemandShowsAHostThatLooksAtRetraceThePictureOfThatRetrace) {
    Pc eager;
    Pc lazy;
    Watcher eager_host;
    Watcher lazy_host;
    eager.attach_host(&eager_host);
    lazy.attach_host(&lazy_host);
    lazy.scan_out_on_demand(true);
    run_frames(eager, 12);
    run_frames(lazy, 12);
    ASSERT_EQ(lazy_host.seen.size(), eager_host.seen.size());
    ASSERT_GE(eager_host.seen.size(), 10u);
    for (size_t i = 0; i < eager_host.seen.size(); ++i)
        EXPECT_EQ(lazy_host.seen[i], eager_host.seen[i]) << "retrace " << i;
    EXPECT_NE(eager_host.seen.front(), eager_host.seen.back());
}

}  // namespace
}  // namespace zog
