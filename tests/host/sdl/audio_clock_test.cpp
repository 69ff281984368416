#include "host/sdl/audio_clock.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "host/sdl/audio_program_fixture.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/test_routine.hpp"
#include "program/program.hpp"
#include "sound/interrupts_off.hpp"
#include "sound/sequencer.hpp"
#include "sound/sound_fixture.hpp"

namespace zog {
namespace {

TEST(AudioClock, InterruptsArriveAtTheirSamplePositions) {
    Pc pc;
    FmCard card(pc);
    AudioClock clock(pc, card);
    pc.attach_fm(&card);
    clock.start();
    // Notes the card's sample position at every interrupt.
    std::vector<uint64_t> positions;
    TestRoutine recorder(pc, [&](Pc& on) {
        positions.push_back(pc.clock().device_samples());
        on.out8(0x20, 0x20);
    });
    pc.set_vector(8, InterruptHandler::timer_service);
    std::array<int16_t, 300> buffer{};
    clock.render(buffer.data(), 1);  // the divisor is written at PIT time 0
    pc.out8(0x43, 0x36);
    pc.out8(0x40, uint8_t(1421 & 0xFF));
    pc.out8(0x40, uint8_t(1421 >> 8));
    for (int i = 0; i < 20; ++i) clock.render(buffer.data(), buffer.size());
    ASSERT_GE(positions.size(), 100u);
    for (size_t k = 0; k < positions.size(); ++k)
        ASSERT_EQ(positions[k], FmCard::samples_before(1421 * (k + 1))) << k;
    // The main clock did not move.
    EXPECT_EQ(pc.now(), 0u);
    clock.stop();
}

// The window host's arrangement: the audio thread runs the timer interrupt and the chip
// while the main program starts, plays and stops sound. Run it under ThreadSanitizer too.
TEST(AudioClock, SoundRunsOnTheAudioThreadBesideTheMainProgram) {
    AudioProgram m;
    Pc& pc = m.pc;
    Program& p = m.p;
    std::atomic<uint64_t> loud{0};
    m.start_device([&](std::span<const int16_t> heard) {
        for (int16_t s : heard)
            if (std::abs(s) > 64) loud.fetch_add(1);
    });

    // The calibration counts the audio thread's ticks; detection makes the chip run ahead.
    EXPECT_EQ(sound_init(p.pc, p.sound, kFmSynthesiser), kFmSynthesiser);
    std::vector<uint8_t> music = {0x60, 0x06, 0x0D};
    for (uint8_t v = 0; v < 9; ++v) {
        append(music, instrument_event(v, kOrgan));
        for (uint8_t b : {uint8_t(0x30 | v), uint8_t(220), uint8_t(0x10 | v), uint8_t(0x44 + 9 * v),
                          uint8_t(0x2D)})
            music.push_back(b);
    }
    for (uint8_t b : {0xB4, 0x20, 0x24, 0x28, 0x10, 0x44, 0x2D, 0xB4, 0x4D, 0x77})
        music.push_back(b);
    const std::vector<uint8_t> song = adlx_block(9, music, 1549);
    std::vector<uint8_t> blip = instrument_event(0, kOrgan);
    for (uint8_t b : {0x30, 0xFF, 0x10, 0x88, 0x32, 0x85, 0x20, 0x85, 0x4D, 0x77})
        blip.push_back(b);
    const std::vector<uint8_t> effect = adlx_block(1, blip);

    ASSERT_EQ(play_music(p.pc, p.sound, song, 0, 165), 1);
    for (int round = 0; round < 200; ++round) {
        play_effect(p.pc, p.sound, effect, 255, 1);
        const int16_t looping = play_effect(p.pc, p.sound, effect, 200, 0);
        pc.idle_poll();
        stop_effect(p.pc, p.sound, looping);
    }
    while (read_with_interrupts_off(pc, p.sound.sequencer.tick_count) < 2000) pc.idle_poll();
    EXPECT_EQ(stop_music(p.pc, p.sound, 17), 1);  // waits for the fade that the audio thread runs
    EXPECT_EQ(read_with_interrupts_off(pc, p.sound.sequencer.voices_taken), 0);
    sound_shutdown(p.pc, p.sound);
    EXPECT_EQ(pc.vector(8), InterruptHandler::system_timer);

    m.stop_device();
    EXPECT_GT(loud.load(), 1000u);
}

}  // namespace
}  // namespace zog
