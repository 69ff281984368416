/*
 * Plays small hand-built blocks through the sequencer on an emulated machine and checks what
 * happened at which tick, from the channel and voice records and the log of register writes. The
 * byte helpers build events and adlx_block wraps them into a block. play_music and play_effect
 * start a channel, and the timer interrupt then carries out its events while run_to_tick or
 * run_seconds lets time pass, the first batch three ticks after the start. Music and effects share
 * nine voices, and the longest tests follow how these are lent and given back.
 */
#include "sound/sequencer.hpp"

#include <gtest/gtest.h>

#include "sound/fm_driver.hpp"
#include "sound/timer_service.hpp"
#include "sound_fixture.hpp"

namespace zog {
namespace {

using Bytes = std::vector<uint8_t>;

// A sounding program: sound started, the log emptied.
struct Sequencing : SoundMachine {
    Sequencing() {
        EXPECT_EQ(sound_init(pc, sound, kFmSynthesiser), kFmSynthesiser);
        log.writes.clear();
    }
    Sequencer& s() { return sound.sequencer; }
    VoiceRecord& voice(uint8_t v) { return sound.fm.voice_table[v]; }
    VoiceRecord& backup(uint8_t v) { return sound.fm.music_backup_table[v]; }
    ChannelRecord& channel(uint16_t c) { return s().channels[c]; }
    // The tick at which the chip took the first write of `value` to `reg` from `from` on.
    uint32_t tick_of(uint8_t reg, uint8_t value, size_t from = 0) const {
        // A result of 0 means that no write matched, so callers compare it with a tick above 0.
        for (size_t i = from; i < log.writes.size(); ++i)
            if (log.writes[i].reg == reg && log.writes[i].value == value) return log.writes[i].tick;
        return 0;
    }
};

// The word goes low byte first. The low byte is for register 0xA0 + voice; the high byte, with the
// key-on bit 0x20, the block and the top of the F-number, is for 0xB0 + voice.
Bytes note(uint8_t v, uint16_t word) {
    return {uint8_t(0x10 | v), uint8_t(word), uint8_t(word >> 8)};
}
// Unlike a note, a tempo goes high byte first: 1421 is 0x05, 0x8D.
Bytes tempo(uint16_t t) {
    return {0x60, uint8_t(t >> 8), uint8_t(t)};
}
Bytes factor(uint8_t v, uint8_t f) {
    return {uint8_t(0x30 | v), f};
}
// 0x4D is passed over as an event of one byte, and 0x77 is the end itself.
const Bytes kEnd = {0x4D, 0x77};

// Every voice of a song: its instrument, factor 200 and a held note in the first batch.
Bytes first_batch(uint8_t voices, uint16_t tempo_counts) {
    // Each voice gets a word of its own, 0x2E00 + v, so a frequency found later tells which
    // voice's note it is.
    Bytes b = tempo(tempo_counts);
    for (uint8_t v = 0; v < voices; ++v)
        b = cat({b, instrument_event(v, kOrgan), factor(v, 200), note(v, uint16_t(0x2E00 | v))});
    return b;
}

const Bytes kBell = {0x07, 0x1F, 0xF3, 0x43, 0x01, 0x01, 0x00, 0xF3, 0x44, 0x00, 0x01};

// A byte with the top bit set is a short delay of its low seven bits: 0x8A is ten ticks, which
// puts the second note at 3 + 10 = 13.
TEST(Sequencer, FirstBatchRunsThreeTicksAfterTheStartThenAtTheTempoItSets) {
    Sequencing m;
    const Bytes song = adlx_block(1, cat({instrument_event(0, kOrgan),
                                          tempo(1421),
                                          factor(0, 255),
                                          note(0, 0x2E02),
                                          {0x8A},
                                          note(0, 0x2E04),
                                          {0x8A},
                                          kEnd}));
    const uint32_t start = m.s().tick_count;
    ASSERT_EQ(play_music(m.pc, m.sound, song, 0, 165), 1);
    m.run_to_tick(start + 30);
    const auto a0 = m.log.to(0xA0);
    ASSERT_GE(a0.size(), 2u);
    EXPECT_EQ(a0[0].value, 0x02);
    EXPECT_EQ(a0[0].tick, start + 3);
    EXPECT_EQ(a0[1].value, 0x04);
    EXPECT_EQ(a0[1].tick, start + 13);
    // The tempo took over from the first batch: ten ticks of 1421 counts, less the handler's
    // own waits before its first note.
    EXPECT_NEAR(double(a0[1].time - a0[0].time), 10 * 1421.0, 200.0);
    EXPECT_EQ(m.s().tempo_base, 1421);
    EXPECT_EQ(m.pc.pit().divisor(), 1421u);
}

// A long delay counts in units of 128 ticks, so 420 needs two events: 0x00, 0x03 is 3 x 128 = 384,
// and 0xA4 adds 36. The batch between them holds nothing but the second delay.
TEST(Sequencer, LongDelayOf420TicksRunsAs384Then36) {
    Sequencing m;
    const Bytes song = adlx_block(1, cat({tempo(1421),
                                          instrument_event(0, kOrgan),
                                          factor(0, 255),
                                          note(0, 0x2E02),
                                          {0x00, 0x03, 0xA4},
                                          note(0, 0x2E04),
                                          {0x00, 0x10},
                                          kEnd}));
    const uint32_t start = m.s().tick_count;
    play_music(m.pc, m.sound, song, 0, 165);
    m.run_to_tick(start + 3);
    EXPECT_EQ(m.channel(kMusicChannel).next_time, start + 3 + 384);
    m.run_to_tick(start + 3 + 384);
    EXPECT_EQ(m.channel(kMusicChannel).next_time, start + 3 + 420);
    m.run_to_tick(start + 3 + 421);
    EXPECT_EQ(m.tick_of(0xA0, 0x04), start + 3 + 420);
}

// The loudness is a product with the factor, which is 0 when a song starts, so the note at +3 is
// keyed on at full attenuation. At +13 the factor 255 with volume 255 leaves 61 of 63 steps,
// written as 0x02.
TEST(Sequencer, VoiceStaysSilentUntilItsTrackGivesItAFactor) {
    Sequencing m;
    const Bytes song = adlx_block(1, cat({tempo(1421),
                                          instrument_event(0, kOrgan),
                                          note(0, 0x2E02),
                                          {0x8A},
                                          factor(0, 255),
                                          {0x8A},
                                          kEnd}));
    const uint32_t start = m.s().tick_count;
    play_music(m.pc, m.sound, song, 0, 255);
    m.run_to_tick(start + 4);
    EXPECT_EQ(m.voice(0).volume_factor, 0);
    EXPECT_EQ(m.log.to(0x43).back().value, 0x3F);  // the carrier: full attenuation
    m.run_to_tick(start + 14);
    EXPECT_EQ(m.log.to(0x43).back().value, 0x02);
}

TEST(Sequencer, TrackEndRestartsTheMusicAtTheNextTick) {
    Sequencing m;
    const Bytes song = adlx_block(1, cat({tempo(1421),
                                          instrument_event(0, kOrgan),
                                          factor(0, 255),
                                          note(0, 0x2E02),
                                          {0x85},
                                          kEnd}));
    const uint32_t start = m.s().tick_count;
    play_music(m.pc, m.sound, song, 0, 165);
    m.run_to_tick(start + 40);
    std::vector<uint32_t> ticks;
    for (const RegisterWrite& w : m.log.to(0xA0)) ticks.push_back(w.tick - start);
    // The batch at +8 passes over 0x4D as one byte and ends at 0x77; the song starts again
    // at the next tick, its delays counted from the end, so each round lasts five ticks.
    ASSERT_GE(ticks.size(), 4u);
    // The note at 3 is followed by the end at 8 and the restart at 9. The delay of 5 then counts
    // from 8 and not from 9, so the next end is at 13 and the notes come at 14 and 19.
    EXPECT_EQ(std::vector<uint32_t>(ticks.begin(), ticks.begin() + 4),
              (std::vector<uint32_t>{3, 9, 14, 19}));
}

// A wrong event length shifts the reader. In the note case 0x1A is passed alone, so 0x02, 0x2E is
// read as a long delay: 0x022E x 128 = 71,424, kept to 16 bits as 5,888. Among the skipped kinds,
// a skip that stopped at 0xAA would give a delay of 42 ticks in place of 6.
TEST(Sequencer, EventsForVoicesNineAndUpAndSkippedKindsHaveTheirOwnLengths) {
    struct Case {
        const char* what;
        bool effect;
        Bytes events;    // the first batch, ended by a delay
        uint32_t delay;  // the ticks that delay adds
    };
    for (const Case& c : {
             Case{"factor passes its operand", false, {0x3A, 0x85, 0x1A, 0x85}, 5},
             Case{"note is one byte", false, {0x1A, 0x02, 0x2E}, (0x022E * 128) & 0xFFFF},
             Case{"instrument is one byte", false, {0x4B, 0x81}, 1},
             Case{"key off", false, {0x2C, 0x83}, 3},
             Case{"skipped kinds",
                  false,
                  {0x70, 0x11, 0x22, 0x33, 0x72, 0x02, 0xAA, 0xBB, 0x55, 0x86},
                  6},
             Case{"long delay kept to 16 bits", false, {0x0F, 0xFF}, 0xFF80},
             Case{"effect voice 8 + 1", true, {0x11, 0x84}, 4},
         }) {
        Sequencing m;
        const Bytes block = adlx_block(1, cat({c.events, {0x00, 0x10}, kEnd}));
        const uint32_t start = m.s().tick_count;
        uint16_t ch = kMusicChannel;
        // An effect's voice numbers count from its first voice. Here that is 8, so its voice 1
        // becomes 9 and is ignored.
        if (c.effect)
            ch = uint16_t(play_effect(m.pc, m.sound, block, 255, 1));
        else
            play_music(m.pc, m.sound, block, 0, 165);
        // Counted after the start, so that just the writes of the events are compared.
        const size_t writes = m.log.writes.size();
        m.run_to_tick(start + 3);
        EXPECT_EQ(m.channel(ch).next_time, start + 3 + c.delay) << c.what;
        EXPECT_EQ(m.log.writes.size(), writes) << c.what << ": an ignored event reached the chip";
    }
}

// The timer has one rate, and the music sets it. An effect's tempo becomes a factor in 256ths that
// scales its delays instead: 235 ticks of 2132 counts are 501,020 counts, less than one tick short
// of the 384 x 1310 = 503,040 that the effect asks for.
TEST(Sequencer, EffectDelaysFollowTheirOwnTempoWhateverTheMusicSets) {
    Sequencing m;
    const Bytes level_music = adlx_block(7, cat({first_batch(7, 2132), {0x00, 0x20}, kEnd}), 2132);
    const Bytes effect = adlx_block(1,
                                    cat({tempo(1310),
                                         instrument_event(0, kBell),
                                         factor(0, 255),
                                         note(0, 0x3204),
                                         {0x00, 0x03},
                                         note(0, 0x3208),
                                         {0x90},
                                         kEnd}),
                                    1310);
    play_music(m.pc, m.sound, level_music, 0, 165);
    m.run_to_tick(m.s().tick_count + 5);
    ASSERT_EQ(m.s().tempo_base, 2132);
    const uint32_t start = m.s().tick_count;
    const int16_t ch = play_effect(m.pc, m.sound, effect, 255, 1);
    ASSERT_EQ(ch, 8);
    m.run_to_tick(start + 3);
    EXPECT_EQ(m.channel(8).tempo_factor, 157);           // 1310 x 256 / 2132
    EXPECT_EQ(m.channel(8).next_time, start + 3 + 235);  // 384 x 157 / 256
    EXPECT_EQ(m.s().tempo_base, 2132);                   // the music keeps the tick rate
}

// With no music tempo to follow, the effect's own sets the tick, and a factor of 256 leaves its
// delays unscaled.
TEST(Sequencer, FirstEffectTempoSetsTheTickWhenNoMusicEverDid) {
    Sequencing m;
    const Bytes effect = adlx_block(
        1, cat({tempo(1310), instrument_event(0, kBell), note(0, 0x3204), {0x00, 0x03}, kEnd}),
        1310);
    const uint32_t start = m.s().tick_count;
    play_effect(m.pc, m.sound, effect, 255, 1);
    m.run_to_tick(start + 3);
    EXPECT_EQ(m.s().tempo_base, 1310);
    EXPECT_EQ(m.channel(8).tempo_factor, 256);
    EXPECT_EQ(m.channel(8).next_time, start + 3 + 384);
}

// A damaged block's tempo of 0 or a few counts would stop the tick (and with it
// every fade, so stop_music would wait for ever) or run the timer so fast that
// nothing else ran; the tick is never shorter than kShortestTickPeriod.
TEST(Sequencer, TempoBelowTheShortestTickIsTakenAsTheShortest) {
    for (const uint16_t t : {uint16_t(0), uint16_t(1), uint16_t(kShortestTickPeriod - 1)}) {
        // Blocks are played in place: they outlive their play.
        const Bytes song = adlx_block(1, cat({first_batch(1, t), {0x84}, kEnd}));
        const Bytes blip = adlx_block(1, cat({tempo(t), {0x84}, kEnd}));
        Sequencing music;
        play_music(music.pc, music.sound, song, 0, 165);
        music.run_seconds(0.1);
        EXPECT_EQ(music.s().tempo_base, kShortestTickPeriod) << t;
        EXPECT_EQ(music.sound.timer.pit_period, kShortestTickPeriod) << t;
        EXPECT_EQ(stop_music(music.pc, music.sound, 17), 1) << t;

        // The effect gets a machine of its own, because beside the music its tempo would not set
        // the tick.
        Sequencing effect;
        play_effect(effect.pc, effect.sound, blip, 255, 0);
        effect.run_seconds(0.1);
        EXPECT_EQ(effect.sound.timer.pit_period, kShortestTickPeriod) << t;
    }
}

TEST(Sequencer, EffectsBorrowVoicesFromTheTopAndGiveThemBackAsTheMusicLeftThem) {
    // A lent voice has two records: voice_table holds what the chip plays for the effect, and the
    // backup what the music would be playing. Music events for that voice go on updating the
    // backup, which is written to the chip when the effect lets go. The music thus resumes in the
    // state it has reached by then, not the one it was in when the voice was taken.
    Sequencing m;
    // The menu music: nine voices; at +50 it changes the two voices that effects hold.
    const Bytes music = adlx_block(9,
                                   cat({first_batch(9, 1549),
                                        {0xB2},
                                        note(7, 0x2A77),
                                        factor(8, 99),
                                        {0x28},
                                        instrument_event(7, kBell),
                                        {0x00, 0x10},
                                        kEnd}),
                                   1549);
    auto effect = [](uint16_t word, Bytes delay) {
        return adlx_block(
            1, cat({instrument_event(0, kBell), factor(0, 255), note(0, word), delay, kEnd}));
    };
    const Bytes short_effect = effect(0x3111, {0x00, 0x01});  // 128 ticks
    const Bytes long_effect = effect(0x3222, {0x00, 0x04});   // 512 ticks

    const uint32_t start = m.s().tick_count;
    play_music(m.pc, m.sound, music, 0, 165);
    // By +10 the batch at +3 has set up all nine voices, so there is a state to save. The music's
    // next batch at +53 comes after the effects' first one at +13.
    m.run_to_tick(start + 10);
    EXPECT_EQ(play_effect(m.pc, m.sound, short_effect, 255, 1), 8);
    EXPECT_EQ(play_effect(m.pc, m.sound, long_effect, 255, 1), 9);
    // The first effect takes the top voice and the second the one below it, so the lent voices are
    // an unbroken run down from 8, as long as voices_taken.
    EXPECT_EQ(m.channel(8).first_voice, 8);
    EXPECT_EQ(m.channel(9).first_voice, 7);
    EXPECT_EQ(m.s().voices_taken, 2);
    // The music's state of the two voices is kept.
    EXPECT_EQ(m.backup(8).frequency, 0x2E08);
    EXPECT_EQ(m.backup(7).volume_factor, 200);
    EXPECT_EQ(m.backup(7).volume, 165);

    m.run_to_tick(start + 60);
    // The music's events for lent voices change only the backup.
    EXPECT_EQ(m.backup(7).frequency, 0x2A77);
    EXPECT_EQ(m.backup(7).instrument[0], kBell[0]);
    EXPECT_EQ(m.backup(8).volume_factor, 99);
    EXPECT_EQ(m.backup(8).frequency, 0x0E08);  // its key-off took the key-on bit
    // The chip's records still hold the effects' notes, untouched by the music's note for voice 7
    // and its key-off for voice 8.
    EXPECT_EQ(m.voice(7).frequency, 0x3222);
    EXPECT_EQ(m.voice(8).frequency, 0x3111);

    // The short effect ends: the long one moves up to voice 8, its note sounding on, and
    // voice 7 goes back to the music.
    m.run_to_tick(m.channel(8).next_time + 1);
    EXPECT_EQ(m.channel(8).flags, 0);
    EXPECT_EQ(m.s().voices_taken, 1);
    EXPECT_EQ(m.channel(9).first_voice, 8);
    EXPECT_EQ(m.voice(8).frequency, 0x3222);
    // 0x32 is the high byte of 0x3222 with the key-on bit set: the effect's note is written to the
    // voice it has moved to.
    EXPECT_EQ(m.log.to(0xB8).back().value, 0x32);
    EXPECT_EQ(m.voice(7).frequency, 0x2A77);
    // 0x2A has the key-on bit set too, so the note that the music asked for at +53, while the
    // voice was lent, now sounds.
    EXPECT_EQ(m.log.to(0xB7).back().value, 0x2A);
    EXPECT_EQ(m.voice(7).instrument[0], kBell[0]);
    EXPECT_EQ(m.voice(7).owner, kMusicChannel);
    EXPECT_EQ(m.voice(7).volume, 165);
    EXPECT_EQ(m.voice(7).volume_factor, 200);

    // The long one ends: voice 8 is the music's again, and the note it keyed off stays off.
    m.run_to_tick(m.channel(9).next_time + 1);
    EXPECT_EQ(m.s().voices_taken, 0);
    EXPECT_EQ(m.voice(8).frequency & kKeyOn, 0);
    EXPECT_EQ(m.voice(8).volume_factor, 99);
    // The last write is 0x2E without the key-on bit. Restoring the saved note with the bit set
    // would have brought back a note that the music had already ended.
    EXPECT_EQ(m.log.to(0xB8).back().value, 0x0E);
}

// The song uses voices 0 to 6, so two effects fit on 8 and 7 without taking a voice from it.
TEST(Sequencer, EffectsAboveASevenVoiceSongLeaveTheMusicAlone) {
    Sequencing m;
    const Bytes level_music = adlx_block(7, cat({first_batch(7, 2132), {0x00, 0x20}, kEnd}), 2132);
    const Bytes effect = adlx_block(
        1, cat({instrument_event(0, kBell), factor(0, 255), note(0, 0x3111), {0x00, 0x01}, kEnd}));
    const uint32_t start = m.s().tick_count;
    play_music(m.pc, m.sound, level_music, 0, 165);
    m.run_to_tick(start + 5);
    // A copy of the whole table, compared after both effects have ended. They start at +5 and last
    // 3 + 128 ticks, so they are over at about +136, well before +200.
    const auto music_before = m.sound.fm.voice_table;
    EXPECT_EQ(play_effect(m.pc, m.sound, effect, 255, 1), 8);
    EXPECT_EQ(play_effect(m.pc, m.sound, effect, 255, 1), 9);
    EXPECT_EQ(m.channel(9).first_voice, 7);
    m.run_to_tick(start + 200);
    EXPECT_EQ(m.s().voices_taken, 0);
    for (uint8_t v = 0; v < 7; ++v) {
        EXPECT_EQ(m.voice(v).frequency, music_before[v].frequency) << int(v);
        EXPECT_EQ(m.voice(v).instrument, music_before[v].instrument) << int(v);
        // The backup of these voices was not filled, because none of them was lent.
        EXPECT_EQ(m.backup(v).frequency, 0) << int(v);
    }
}

// Effects have four channels, 8 to 11, and when all are busy a new one takes channel 8. The first
// four hold voices 8, 7, 6 and 5. Cutting channel 8 moves channels 9, 10 and 11 up to voices 8, 7
// and 6, which leaves voice 5 for the new effect. A repeat count of 0 keeps the first four from
// ending by themselves.
TEST(Sequencer, FifthEffectCutsChannelEight) {
    Sequencing m;
    const Bytes loop = adlx_block(
        1, cat({instrument_event(0, kBell), factor(0, 255), note(0, 0x3111), {0x00, 0x01}, kEnd}));
    const Bytes other = adlx_block(
        1, cat({instrument_event(0, kOrgan), factor(0, 255), note(0, 0x3333), {0x00, 0x01}, kEnd}));
    for (int16_t c = 8; c <= 11; ++c) EXPECT_EQ(play_effect(m.pc, m.sound, loop, 255, 0), c);
    EXPECT_EQ(m.channel(11).first_voice, 5);
    EXPECT_EQ(play_effect(m.pc, m.sound, other, 200, 1), 8);
    // The channel refers to the caller's bytes, so their address tells which block it plays.
    EXPECT_EQ(m.channel(8).block.data(), other.data());
    EXPECT_EQ(m.channel(8).volume, 200);
    EXPECT_EQ(m.s().voices_taken, 4);
    // The others moved up when 8 let go; the new effect takes the lowest voice.
    EXPECT_EQ(m.channel(9).first_voice, 8);
    EXPECT_EQ(m.channel(11).first_voice, 6);
    EXPECT_EQ(m.channel(8).first_voice, 5);
}

TEST(Sequencer, StopEffectIgnoresChannelsThatDoNotPlay) {
    Sequencing m;
    const Bytes once = adlx_block(
        1, cat({instrument_event(0, kBell), factor(0, 255), note(0, 0x3111), {0x85}, kEnd}));
    const int16_t ch = play_effect(m.pc, m.sound, once, 255, 1);
    m.run_to_tick(m.s().tick_count + 20);
    ASSERT_EQ(m.channel(uint16_t(ch)).flags, 0);  // it has ended
    const size_t writes = m.log.writes.size();
    // These are the channel that has just ended, the -1 that a failed play_effect returns, the
    // neighbours of the range 8 to 11, of which 12 is the music's, and a number far outside it.
    for (int16_t c : {ch, int16_t(-1), int16_t(7), int16_t(12), int16_t(99)})
        stop_effect(m.pc, m.sound, c);
    EXPECT_EQ(m.log.writes.size(), writes);
    EXPECT_EQ(m.s().voices_taken, 0);
}

// stop_music returns only when the fade is over, so the time can be taken around the call.
// Eighteen periods of 119,275 counts, about a tenth of a second each, make 1.8 s.
TEST(Sequencer, StopMusicFadesForEighteenPeriodsThenSilences) {
    Sequencing m;
    const Bytes music = adlx_block(9, cat({first_batch(9, 1549), {0x00, 0x40}, kEnd}), 1549);
    play_music(m.pc, m.sound, music, 0, 165);
    m.run_seconds(0.2);
    const PitTime before = m.pc.now();
    EXPECT_EQ(stop_music(m.pc, m.sound, 17), 1);
    EXPECT_NEAR(double(m.pc.now() - before) / kPitHz, 18 * 119275.0 / kPitHz, 0.004);
    // The offset is that of a voice's modulator, and the carrier lies three further on. Both must
    // end at full attenuation, since in an additive instrument either of them is heard by itself.
    for (uint8_t op : kOperatorOffset) {
        EXPECT_EQ(m.log.to(uint8_t(0x40 + op)).back().value, 0x3F);
        EXPECT_EQ(m.log.to(uint8_t(0x43 + op)).back().value, 0x3F);
    }
    EXPECT_FALSE(m.s().music_fade.registered);
    const PitTime again = m.pc.now();
    // With no music left to stop, the call fails at once and the clock does not move.
    EXPECT_EQ(stop_music(m.pc, m.sound, 17), -1);
    EXPECT_EQ(m.pc.now(), again);
}

// Step k of 10 sets 165 x k / 10 with the fraction dropped: 16.5 gives 16, 49.5 gives 49, and the
// tenth step gives exactly 165. Adding a rounded 16 ten times would stop at 160.
TEST(Sequencer, FadeInRisesInEqualStepsTruncatedEveryHundredMilliseconds) {
    Sequencing m;
    const Bytes music = adlx_block(1, cat({first_batch(1, 1549), {0x00, 0x40}, kEnd}), 1549);
    play_music(m.pc, m.sound, music, 10, 165);
    std::vector<uint16_t> volumes{m.voice(0).volume};
    std::vector<PitTime> times{m.pc.now()};
    // One sample per millisecond for 1.3 s outlasts the ten steps of a tenth of a second. A change
    // is seen up to a millisecond late, which the tolerance of 3 ms below allows for.
    for (int ms = 0; ms < 1300; ++ms) {
        m.pc.advance(kPitHz / 1000);
        if (m.voice(0).volume != volumes.back()) {
            volumes.push_back(m.voice(0).volume);
            times.push_back(m.pc.now());
        }
    }
    EXPECT_EQ(volumes, (std::vector<uint16_t>{0, 16, 33, 49, 66, 82, 99, 115, 132, 148, 165}));
    // Starts at 2 because times[0] is the moment sampling began and not a step, so the first
    // interval need not be a full period.
    for (size_t i = 2; i < times.size(); ++i)
        EXPECT_NEAR(double(times[i] - times[i - 1]), 119275.0, 3 * kPitHz / 1000.0);
    EXPECT_FALSE(m.s().music_fade.registered);
    EXPECT_EQ(m.s().music_volume, 165);
}

// sound_init finds no synthesiser here and returns 0. The calls after it must then return without
// the timer's help; stop_music above all must not wait for a fade that no tick would carry on.
TEST(Sequencer, WithoutASynthesiserEverythingFailsQuietly) {
    SoundRecords m;
    EXPECT_EQ(sound_init(m.pc, m.sound, kFmSynthesiser), 0);
    const Bytes music = adlx_block(1, cat({first_batch(1, 1549), {0x90}, kEnd}));
    EXPECT_EQ(play_music(m.pc, m.sound, music, 0, 165), -1);
    EXPECT_EQ(play_effect(m.pc, m.sound, music, 255, 1), -1);
    EXPECT_EQ(stop_music(m.pc, m.sound, 17), -1);
    stop_effect(m.pc, m.sound, 8);
    sound_shutdown(m.pc, m.sound);
    EXPECT_FALSE(m.sound.timer.installed);
    EXPECT_EQ(m.sound.sequencer.device_status, 0);
}

TEST(Sequencer, BlocksWithATagOutOfPlaceAreRefused) {
    const Bytes good = adlx_block(1, cat({first_batch(1, 1421), {0x90}, kEnd}));
    for (size_t at : {size_t(0), size_t(3), size_t(8), size_t(26), size_t(34)}) {
        Sequencing m;
        Bytes bad = good;
        // Flipping bit 5 turns an ASCII letter into its other case, so a tag that differs in case
        // alone is refused too.
        bad[at] ^= 0x20;
        EXPECT_EQ(play_music(m.pc, m.sound, bad, 0, 165), -1) << at;
        EXPECT_FALSE(m.s().music_on);
        // A channel number comes back even for a refused block, so it is no sign of success; flags
        // of 0 show that nothing plays.
        EXPECT_EQ(play_effect(m.pc, m.sound, bad, 255, 1), 8) << at;  // the channel it tried
        EXPECT_EQ(m.channel(8).flags, 0) << at;
        EXPECT_TRUE(m.log.writes.empty());
    }
    // A block cut short is refused by play_music as well, down to the empty span.
    for (size_t size : {size_t(0), size_t(12), size_t(30), size_t(41)}) {
        Sequencing m;
        EXPECT_EQ(play_music(m.pc, m.sound, std::span(good).first(size), 0, 165), -1) << size;
    }
}

TEST(Sequencer, StreamWithoutAnEndEventStopsAtItsBlocksEnd) {
    Sequencing m;
    const Bytes unended =
        cat({instrument_event(0, kBell), factor(0, 255), note(0, 0x3111), {0x85}, note(0, 0x3122)});
    // Declared longer than the bytes given: the given bytes are the end.
    Bytes effect = adlx_block(1, unended);
    // Byte 7 is the low byte of the declared size. The sequencer must go by the size of the span
    // it was given, or it would read beyond the end.
    effect[7] = uint8_t(effect[7] + 40);
    const int16_t ch = play_effect(m.pc, m.sound, effect, 255, 1);
    m.run_to_tick(m.s().tick_count + 20);
    EXPECT_EQ(m.channel(uint16_t(ch)).flags, 0);
    EXPECT_EQ(m.s().voices_taken, 0);
    EXPECT_EQ(m.log.to(0xA8).back().value, 0x22);  // its last note was played

    const Bytes music = adlx_block(1, cat({tempo(1421), unended}));
    play_music(m.pc, m.sound, music, 0, 165);
    m.run_to_tick(m.s().tick_count + 20);
    // Without an end event there is no loop back, so the channel stops. The music still counts as
    // on, which is why stop_music below returns 1 and not -1.
    EXPECT_EQ(m.channel(kMusicChannel).flags & kChannelPlaying, 0);
    EXPECT_LE(m.channel(kMusicChannel).position, music.size());
    const size_t writes = m.log.writes.size();
    m.run_to_tick(m.s().tick_count + 20);
    EXPECT_EQ(m.log.writes.size(), writes);       // nothing more is read
    EXPECT_EQ(stop_music(m.pc, m.sound, 17), 1);  // and it still fades and silences
}

// Shutting down in the middle of a song must take the sound handler off vector 8, or timer
// interrupts would go on reaching a stopped sequencer. The second sound_init must then begin as if
// there had been no song, so the checks look at values that the song had changed: music_on, the
// tick count and the frequency of voice 0.
TEST(Sequencer, ShutdownGivesTheTimerBackAndInitStartsAfresh) {
    Sequencing m;
    const Bytes music = adlx_block(1, cat({first_batch(1, 1421), {0x90}, kEnd}));
    play_music(m.pc, m.sound, music, 0, 165);
    m.run_seconds(0.1);
    sound_shutdown(m.pc, m.sound);
    EXPECT_FALSE(m.sound.timer.installed);
    EXPECT_EQ(m.pc.vector(8), InterruptHandler::system_timer);
    EXPECT_EQ(m.s().device_status, 0);
    // A second start runs the detection again, and everything it left is cleared.
    EXPECT_EQ(sound_init(m.pc, m.sound, kFmSynthesiser), kFmSynthesiser);
    EXPECT_FALSE(m.s().music_on);
    EXPECT_EQ(m.s().tick_count, 0u);
    EXPECT_EQ(m.voice(0).frequency, 0);
    EXPECT_TRUE(m.sound.timer.installed);
}

}  // namespace
}  // namespace zog
