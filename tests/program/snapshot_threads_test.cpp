// Snapshots taken and put back by the main program while the audio thread runs the timer
// interrupt and the chip, as in the window. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "host/sdl/audio_program_fixture.hpp"
#include "pc/bios.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "program/snapshot.hpp"
#include "sound/interrupts_off.hpp"
#include "sound/sequencer.hpp"

namespace zog {
namespace {

TEST(SnapshotBesideAudio, TakenAndPutBackWhileTheAudioThreadPlaysTheMusic) {
    AudioProgram m;
    Pc& pc = m.pc;
    Program& p = m.p;
    FmCard& card = m.card;
    m.start_device();

    ASSERT_EQ(sound_init(p.pc, p.sound, kFmSynthesiser), kFmSynthesiser);
    ASSERT_EQ(play_music(p.pc, p.sound, p.content.level_music, 0, 165), 1);
    auto snapshot = std::make_unique<Snapshot>();
    take_snapshot(p, &card, *snapshot);
    const uint32_t ticks_at_snapshot = snapshot->program.sound.sequencer.tick_count;
    for (int round = 0; round < 300; ++round) {
        pc.idle_poll();
        if (round % 3 == 0)
            take_snapshot(p, &card, *snapshot);
        else
            restore_snapshot(p, &card, *snapshot);
    }
    // The music goes on from what was put back: the ticks count on from the snapshots'.
    const uint32_t put_back = snapshot->program.sound.sequencer.tick_count;
    EXPECT_GE(put_back, ticks_at_snapshot);
    restore_snapshot(p, &card, *snapshot);
    while (read_with_interrupts_off(pc, p.sound.sequencer.tick_count) < put_back + 50)
        pc.idle_poll();
    EXPECT_EQ(stop_music(p.pc, p.sound, 0), 1);
    sound_shutdown(p.pc, p.sound);
}

// The device's samples, rendered on this thread: a snapshot put back leaves the timer on the
// device's timeline, so that no interrupt falls due in the past to be caught up in a burst.
TEST(SnapshotBesideAudio, PutBackTheTimerGoesOnAlongTheDevicesTimeline) {
    AudioProgram m;
    Pc& pc = m.pc;
    Program& p = m.p;
    FmCard& card = m.card;
    std::array<int16_t, 512> buffer{};
    auto render = [&](int buffers) {
        for (int i = 0; i < buffers; ++i) m.clock.render(buffer.data(), buffer.size());
    };
    render(1);
    // The system tick at 65,536 counts: 2,731 samples apart.
    const uint64_t period = FmCard::samples_before(65536);
    auto snapshot = std::make_unique<Snapshot>();
    take_snapshot(p, &card, *snapshot);
    const uint16_t ticks = pc.bios().read16(Bios::kTimerTicks);
    render(100);  // 51,200 samples: 18 ticks
    restore_snapshot(p, &card, *snapshot);
    const uint64_t at = pc.clock().device_samples();
    const uint64_t due = FmCard::samples_before(pc.next_pit_interrupt());
    EXPECT_GT(due + 1, at);
    EXPECT_LE(due, at + period);
    render(int(period * 3 / buffer.size()));  // three periods, less a part of one
    EXPECT_LE(pc.bios().read16(Bios::kTimerTicks) - ticks, 3);
}

}  // namespace
}  // namespace zog
