/*
 * Checks the FM driver's voice operations by comparing the register writes that reach an emulated
 * card with expected lists. Driver runs the detection once and then empties the log, so a test
 * built on it sees just the writes of its own calls. The voice records are the second thing
 * checked, because the driver works out levels from what it stored there earlier. Detection, waits
 * and interrupts are tested through the emulated clock, ports and vectors instead.
 */
#include "sound/fm_driver.hpp"

#include <gtest/gtest.h>

#include "pc/test_routine.hpp"
#include "sound/timer_service.hpp"
#include "sound_fixture.hpp"

namespace zog {
namespace {

using Writes = std::vector<RegisterWrite>;

// A driver ready for voice operations, the log emptied after detection and reset.
struct Driver : SoundMachine {
    // ASSERT macros can't be used in a constructor, so a failed detection is reported here and the
    // test runs on.
    Driver() {
        EXPECT_EQ(opl_init(pc, sound), 1);
        log.writes.clear();
    }
    VoiceRecord& voice(uint8_t v) { return sound.fm.voice_table[v]; }
};

// The low six bits of the stored level are an attenuation, so the loudness is 63 minus them. It is
// multiplied by the factor and then by the volume, divided by 256 and truncated each time. 0x4A
// holds 10: 63 - 10 = 53, 53 x 200 / 256 = 41, 41 x 165 / 256 = 26, and 63 - 26 = 37 is 0x25,
// joined to the key-scale bits 0x40.
TEST(FmDriver, VolumeScalesTheLoudnessInAttenuationSteps) {
    struct Case {
        uint8_t stored;  // key-scale bits and total level of the carrier
        uint16_t factor, volume;
        uint8_t written;
    };
    for (const Case& c : {
             Case{0x00, 255, 255, 0x02},  // 63 -> 62 -> 61 steps of loudness
             Case{0x20, 255, 255, 0x22},  // 31 -> 30 -> 29
             Case{0x00, 128, 255, 0x21},  // halved: 63 -> 31 -> 30
             Case{0x4A, 200, 165, 0x65},  // 53 -> 41 -> 26, key-scale bits kept
             Case{0x00, 255, 0, 0x3F},    // volume 0 silences
             Case{0xC5, 255, 0, 0xFF},    // ... keeping the key-scale bits
             Case{0x00, 0, 255, 0x3F},    // as does a factor of 0
             Case{0x3F, 255, 255, 0x3F},
         }) {
        // A new driver for each case keeps the log down to one write, and setting volume_factor
        // directly adds none.
        Driver d;
        d.voice(0).instrument[6] = c.stored;
        d.voice(0).volume_factor = c.factor;
        voice_set_volume(d.pc, d.sound, 0, c.volume);
        EXPECT_EQ(d.log.writes, (Writes{{0x43, c.written, 0}}))
            << int(c.stored) << " " << c.factor << " " << c.volume;
        EXPECT_EQ(d.voice(0).volume, c.volume);
    }
}

// Bit 0 of instrument byte 10 sends both operators to the output, so both levels follow the
// volume, carrier first. The modulator's 0x10 goes 47, 46, 45 and is written as 63 - 45 = 0x12.
TEST(FmDriver, BothOperatorsAreScaledWhenBothSound) {
    Driver d;
    d.voice(2).instrument[1] = 0x10;
    d.voice(2).instrument[6] = 0x00;
    d.voice(2).instrument[10] = 0x01;
    d.voice(2).volume = 255;
    voice_set_volume_factor(d.pc, d.sound, 2, 255);
    EXPECT_EQ(d.log.writes, (Writes{{0x45, 0x02, 0}, {0x42, 0x12, 0}}));
    EXPECT_EQ(d.voice(2).volume_factor, 255);
}

// A new instrument must not be heard at its stored level before volume and factor are applied, so
// an operator that sounds gets 0x3F first and its scaled level last. In the fm case that is the
// carrier alone; the modulator's 0x10 goes out unchanged, as it shapes the timbre. The eleven
// bytes are five for the modulator, five for the carrier and the connection byte.
TEST(FmDriver, InstrumentLoadSilencesTheSoundingOperatorsThenSetsTheirLevels) {
    const std::vector<uint8_t> fm = {0x21, 0x10, 0xF2, 0x57, 0x01, 0x22,
                                     0x00, 0xF3, 0x58, 0x02, 0x0A};
    std::vector<uint8_t> additive = fm;
    additive[10] = 0x0B;
    // Voice 4: operators at slot offsets 9 and 12.
    const Writes fm_writes = {{0x29, 0x21, 0}, {0x49, 0x10, 0}, {0x69, 0xF2, 0}, {0x89, 0x57, 0},
                              {0xE9, 0x01, 0}, {0x2C, 0x22, 0}, {0x4C, 0x3F, 0}, {0x6C, 0xF3, 0},
                              {0x8C, 0x58, 0}, {0x01, 0x20, 0}, {0xEC, 0x02, 0}, {0xC4, 0x0A, 0},
                              {0x4C, 0x02, 0}};
    Writes additive_writes = fm_writes;
    additive_writes[1].value = 0x3F;  // the modulator sounds too: silent first
    additive_writes[11].value = 0x0B;
    additive_writes.push_back({0x49, 0x12, 0});

    for (const auto& [instrument, expected] :
         {std::pair{fm, fm_writes}, std::pair{additive, additive_writes}}) {
        Driver d;
        d.voice(4).volume = 255;
        d.voice(4).volume_factor = 255;
        // The load makes current_channel the owner of the voice; 9 is an effect's channel.
        d.sound.sequencer.current_channel = 9;
        voice_load_instrument(d.pc, d.sound, 4, instrument);
        EXPECT_EQ(d.log.writes, expected);
        EXPECT_EQ(d.voice(4).owner, 9);
        EXPECT_TRUE(
            std::equal(instrument.begin(), instrument.end(), d.voice(4).instrument.begin()));
    }
}

// In the high byte 0x2E, bit 0x20 is key-on, above the block and the top of the F-number. Clearing
// just that bit gives 0x0E, so the note keeps its pitch while it dies away.
TEST(FmDriver, KeyOffClearsOnlyTheKeyOnBit) {
    Driver d;
    voice_set_frequency(d.pc, d.sound.fm, 3, 0x2E02);  // block 3, F-number 514, key on
    voice_key_off(d.pc, d.sound.fm, 3);
    EXPECT_EQ(d.log.writes, (Writes{{0xA3, 0x02, 0}, {0xB3, 0x2E, 0}, {0xB3, 0x0E, 0}}));
    EXPECT_EQ(d.voice(3).frequency, 0x0E02);
    EXPECT_TRUE(d.pc.interrupts_enabled());
}

// The OPL2 has nine melodic voices, 0 to 8, so 9 is the first number that must be dropped before a
// register address is formed from it.
TEST(FmDriver, VoicesNineAndAboveAreIgnored) {
    Driver d;
    for (uint8_t v : {uint8_t(9), uint8_t(15), uint8_t(200)}) {
        voice_load_instrument(d.pc, d.sound, v, kOrgan);
        voice_set_volume(d.pc, d.sound, v, 200);
        voice_set_volume_factor(d.pc, d.sound, v, 200);
        voice_set_frequency(d.pc, d.sound.fm, v, 0x2E02);
        voice_key_off(d.pc, d.sound.fm, v);
    }
    EXPECT_TRUE(d.log.writes.empty());
}

// A voice is lent when its number is at least 9 - voices_taken: with three taken these are 6 to 8,
// and 5 is still the music's. The channels that divert differ by operation: a load is diverted for
// 12 with the music on or off, a volume for 12 and 13 while it is on, a factor for 12 even when it
// is off.
TEST(FmDriver, MusicOperationsOnALentVoiceOnlyChangeTheBackup) {
    enum class Op { load, volume, factor };
    struct Case {
        Op op;
        uint16_t channel;
        bool music_on;
        uint16_t voices_taken;
        uint8_t voice;
        bool diverted;
    };
    for (const Case& c : {
             Case{Op::load, 12, true, 1, 8, true},
             Case{Op::load, 12, false, 2, 7, true},
             Case{Op::load, 12, true, 1, 7, false},  // below the lent range
             Case{Op::load, 12, true, 0, 8, false},  // nothing lent
             Case{Op::load, 9, true, 1, 8, false},   // the effect itself
             Case{Op::load, 13, true, 1, 8, false},  // only the music channel diverts it
             Case{Op::volume, 12, true, 1, 8, true},
             Case{Op::volume, 13, true, 1, 8, true},
             Case{Op::volume, 12, false, 1, 8, false},  // only while the music is on
             Case{Op::volume, 11, true, 1, 8, false},
             Case{Op::factor, 12, false, 1, 8, true},
             Case{Op::factor, 13, true, 3, 6, true},
             Case{Op::factor, 11, true, 1, 8, false},
             Case{Op::factor, 12, true, 3, 5, false},
         }) {
        Driver d;
        Sequencer& s = d.sound.sequencer;
        s.current_channel = c.channel;
        s.music_on = c.music_on;
        s.voices_taken = c.voices_taken;
        // A copy rather than a reference, so it keeps the chip's record as it was before the call.
        const VoiceRecord chip_before = d.voice(c.voice);
        VoiceRecord& backup = d.sound.fm.music_backup_table[c.voice];
        switch (c.op) {
            case Op::load:
                voice_load_instrument(d.pc, d.sound, c.voice, kOrgan);
                break;
            case Op::volume:
                voice_set_volume(d.pc, d.sound, c.voice, 77);
                break;
            case Op::factor:
                voice_set_volume_factor(d.pc, d.sound, c.voice, 66);
                break;
        }
        // An operation alters one of these three fields, so a single flag serves all the cases.
        const bool backup_changed =
            backup.instrument[0] == kOrgan[0] || backup.volume == 77 || backup.volume_factor == 66;
        EXPECT_EQ(backup_changed, c.diverted) << int(c.op) << " case " << c.channel;
        EXPECT_EQ(d.log.writes.empty(), c.diverted);
        if (c.diverted) {
            EXPECT_EQ(d.voice(c.voice).instrument, chip_before.instrument);
        }
    }
}

// A card whose status byte never changes, counting how often it is read.
struct FixedStatusCard : PortDevice {
    uint8_t status;
    int reads = 0;
    explicit FixedStatusCard(uint8_t s) : status(s) {}
    void out8(uint16_t, uint8_t, PitTime) override {}
    uint8_t in8(uint16_t, PitTime) override {
        // The count tells which status read rejected the card, which the result 0 alone can't
        // show.
        ++reads;
        return status;
    }
};

// Detection first reads the status with the timer flags reset, when the top three bits must be
// clear, and again after timer 1 has run, when they must show it. 0xFF and 0xE0 fail the first
// read; 0x06 and 0x00 pass it and fail the second.
TEST(FmDriver, DetectionFindsTheEmulatedChipAndNothingElse) {
    {
        SoundMachine m;
        EXPECT_EQ(opl_init(m.pc, m.sound), 1);
        EXPECT_TRUE(m.sound.timer.installed);
        const TimerService& t = m.sound.timer;
        EXPECT_EQ(t.slots[t.handle_slot[m.sound.fm.tick_handle]].period, kTickStartPeriod);
        m.log.writes.clear();
        EXPECT_EQ(opl_init(m.pc, m.sound),
                  1);  // initialised already: the chip is left alone
        EXPECT_TRUE(m.log.writes.empty());
    }
    struct Case {
        uint8_t status;
        int reads;  // the read at which detection gives up
    };
    for (const Case& c : {Case{0xFF, 1}, Case{0xE0, 1}, Case{0x06, 2}, Case{0x00, 2}}) {
        SoundRecords m;
        FixedStatusCard card(c.status);
        m.pc.attach_fm(&card);
        EXPECT_EQ(opl_init(m.pc, m.sound), 0) << int(c.status);
        EXPECT_EQ(card.reads, c.reads) << int(c.status);
        EXPECT_FALSE(m.sound.timer.installed);
        EXPECT_EQ(m.pc.vector(8), InterruptHandler::system_timer);
    }
    // No card on the ports at all, as with --nosound or without an audio device.
    SoundRecords none;
    EXPECT_EQ(opl_init(none.pc, none.sound), 0);
    EXPECT_FALSE(none.sound.timer.installed);
}

// The emulated clock lets the waits be compared exactly. A key-off waits 1 and then 2 units, so it
// takes 3 counts at a delay factor of 1.
TEST(FmDriver, WaitsAreCountedInCalibratedUnits) {
    Driver d;
    EXPECT_EQ(d.sound.fm.delay_factor, 1);
    struct Case {
        const char* what;
        void (*op)(Pc&, FmDriver&);
        PitTime counts;
    };
    for (const Case& c : {
             Case{"opl_write", [](Pc&pc, FmDriver&fm) { opl_write(pc, fm, 0xA0, 0); }, 5},
             Case{"frequency", [](Pc&pc, FmDriver&fm) { voice_set_frequency(pc, fm, 0, 0x2000); },
                  7},
             Case{"key off", [](Pc&pc, FmDriver&fm) { voice_key_off(pc, fm, 0); }, 3},
         }) {
        const PitTime before = d.pc.now();
        c.op(d.pc, d.sound.fm);
        EXPECT_EQ(d.pc.now() - before, c.counts) << c.what;
    }
    d.sound.fm.delay_factor = 0;  // a product of 0 stands for 65,536 iterations
    const PitTime before = d.pc.now();
    voice_key_off(d.pc, d.sound.fm, 0);  // waits of 1 and 2 units
    EXPECT_EQ(d.pc.now() - before, 2u * 65536u);
}

TEST(FmDriver, RegisterWriteStaysWholeWhenAnInterruptFallsBetweenIndexAndData) {
    SoundMachine m;
    m.sound.fm.delay_factor = 1;
    // Masks both timers, resets their flags and gives timer 1 the preset 0xFF, from which it
    // overflows after one step of 80 microseconds.
    opl_write(m.pc, m.sound.fm, 0x04, 0x60);
    opl_write(m.pc, m.sound.fm, 0x04, 0x80);
    opl_write(m.pc, m.sound.fm, 0x02, 0xFF);
    // One interrupt that writes a register and then gives vector 8 back to the system.
    TestRoutine writer(m.pc, [](Pc& pc) {
        pc.out8(0x388, 0x03);  // timer 2's preset
        pc.out8(0x389, 0x00);
        // A count of 0 stands for 65,536, which puts the next timer interrupt beyond the end of
        // the test.
        pc.out8(0x43, 0x36);
        pc.out8(0x40, 0);
        pc.out8(0x40, 0);
        pc.set_vector(8, InterruptHandler::system_timer);
        pc.out8(0x20, 0x20);
    });
    m.pc.set_vector(8, InterruptHandler::timer_service);
    // The next interrupt comes one count on: inside the wait after the index write.
    m.pc.out8(0x43, 0x36);
    m.pc.out8(0x40, 1);
    m.pc.out8(0x40, 0);
    opl_write(m.pc, m.sound.fm, 0x04, 0x21);  // start timer 1
    // The interrupt's write stands last but one, so it came before the driver's own data byte. Had
    // that byte gone to register 3, which the interrupt selected, timer 1 would not have started
    // and the status check below would fail.
    EXPECT_EQ(m.log.writes[m.log.writes.size() - 2], (RegisterWrite{0x03, 0x00, 0}));
    m.pc.spin(255);
    EXPECT_EQ(m.pc.in8(0x388) & 0xE0, 0xC0);  // timer 1 ran out: it had been started
}

}  // namespace
}  // namespace zog
