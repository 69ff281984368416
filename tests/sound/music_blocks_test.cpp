/*
 * Checks the built-in music and effect blocks in three ways: by reading their headers and events,
 * by playing them through the sequencer to a given tick, and by rendering them to sound and
 * measuring its level. kBlocks is the table behind all of it: the parameterised tests run once per
 * row, and the Music tests pick songs or effects from it. Lengths are in ticks, and seconds_of
 * turns them into the time that a render lasts and is measured over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "formats/adlx_reader.hpp"
#include "loudness.hpp"
#include "pc/opl2.hpp"
#include "programs/listen/block_render.hpp"
#include "scratch_dir.hpp"
#include "sound/sound_fixture.hpp"
#include "sound/wav_samples.hpp"
#include "state/content.hpp"

namespace zog {
namespace {

constexpr uint32_t kTicksPerMeasure = 420;

// A row names its block by a pointer to a member of Content, so block_of looks the bytes up only
// when a test needs them. The tempo is in PIT counts per tick.
struct BlockCase {
    const char* name;
    std::span<const uint8_t> Content::*block;
    uint8_t voices;
    uint16_t tempo;
    uint32_t ticks;  // the length of one play
    bool song;
};

// Order and names matter here: the wing-beat test takes row 6, a name ending in _jingle is
// rendered at volume 225, and effect_bird_wings is rendered as a loop.
const BlockCase kBlocks[] = {
    {"menu_music", &Content::menu_music, 9, 1549, 120 * kTicksPerMeasure, true},
    {"finale_music", &Content::finale_music, 9, 1421, 208 * kTicksPerMeasure, true},
    {"level_music", &Content::level_music, 7, 2132, 144 * kTicksPerMeasure, true},
    {"game_over_jingle", &Content::game_over_jingle, 2, 1421, 2 * kTicksPerMeasure, false},
    {"level_intro_jingle", &Content::level_intro_jingle, 2, 1421, 2 * kTicksPerMeasure, false},
    {"effect_bird_call", &Content::effect_bird_call, 1, 1421, kTicksPerMeasure, false},
    {"effect_bird_wings", &Content::effect_bird_wings, 1, 1310, kTicksPerMeasure, false},
    {"effect_dino_breath", &Content::effect_dino_breath, 1, 1421, 3 * kTicksPerMeasure, false},
    {"effect_bonus", &Content::effect_bonus, 1, 1421, kTicksPerMeasure, false},
    {"effect_stone_drop", &Content::effect_stone_drop, 1, 1421, kTicksPerMeasure / 2, false},
};

std::span<const uint8_t> block_of(const BlockCase& c) {
    return builtin_content().*(c.block);
}

// The menu music's 50,400 ticks of 1549 counts last about 65.4 s, and the 210 ticks of
// effect_stone_drop at 1421 counts about 0.25 s. This holds for a block that keeps its first tempo
// throughout.
double seconds_of(const BlockCase& c) {
    return double(c.ticks) * c.tempo / kPitHz;
}

// The block played as the game plays it (songs as music, the rest as effects), from the
// start for `seconds`, over the level music when `over_level_music`.
std::vector<int16_t> render(std::span<const uint8_t> block, bool song, double seconds,
                            const std::string& name, bool over_level_music = false) {
    BlockRender r;
    r.block = block;
    r.effect = !song;
    r.seconds = seconds;
    if (over_level_music) {
        r.music_under = builtin_content().level_music;
        r.effect_start = 1;
    }
    const ScratchDir dir("music");
    // render_block returns the reason for a failure as text, and an empty string on success.
    const std::string why = render_block(r, (dir / (name + ".wav")).string());
    EXPECT_EQ(why, "");
    return read_wav_samples(dir / (name + ".wav"));
}

class MusicBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(MusicBlock, HeaderAndStreamHoldTheRolesVoicesTempoAndLength) {
    const BlockCase& c = GetParam();
    const std::span<const uint8_t> b = block_of(c);
    const auto header = read_adlx_header(b);
    ASSERT_TRUE(header) << c.name << " is not in the content";
    EXPECT_EQ(header->voice_count, c.voices);
    // Header words are stored low byte first, so a tempo of 1549 is 0x0D, 0x06.
    EXPECT_EQ(uint16_t(b[24] | b[25] << 8), c.tempo);           // AHDR: first tempo
    EXPECT_EQ(uint16_t(b[22] | b[23] << 8), kTicksPerMeasure);  // AHDR: measure
    // Measures are rounded up: 210 ticks give (210 + 419) / 420 = 1, and so do 420.
    EXPECT_EQ(uint16_t(b[20] | b[21] << 8), (c.ticks + 419) / kTicksPerMeasure);

    // The stream: a tempo event first, a volume factor for every voice before the first
    // delay, delays that add up to the length, and the closing 0x4D 0x77.
    uint32_t at = header->stream_start, ticks = 0;
    bool delayed = false, tempo_seen = false;
    std::array<bool, 9> factor{};
    for (;;) {
        const auto e = read_adlx_event(b, at, header->stream_end, 0);
        ASSERT_TRUE(e) << "event at " << at;
        if (e->kind == AdlxEventKind::end) break;
        if (e->kind == AdlxEventKind::long_delay || e->kind == AdlxEventKind::short_delay) {
            delayed = true;
            ticks += e->value;
        }
        if (e->kind == AdlxEventKind::tempo) {
            if (!tempo_seen) {
                EXPECT_EQ(e->value, c.tempo);
            }
            tempo_seen = true;
        }
        // A voice is silent until its factor arrives, so a factor after the first delay would lose
        // the opening notes. The test of e->voice keeps the index inside the nine entries.
        if (e->kind == AdlxEventKind::volume_factor && !delayed && e->voice < 9)
            factor[e->voice] = e->value > 0;
        at = e->next;
    }
    EXPECT_TRUE(tempo_seen);
    EXPECT_EQ(ticks, c.ticks);
    for (uint8_t v = 0; v < c.voices; ++v) EXPECT_TRUE(factor[v]) << "voice " << int(v);
    // The reader passes over 0x4D as an event of its own and stops on 0x77, so at is the offset of
    // the block's last byte.
    EXPECT_EQ(at + 1, b.size());
    EXPECT_EQ(b[at - 1], 0x4D);
    EXPECT_EQ(b[at], 0x77);
}

// The first batch runs three ticks after the start, so a block of n ticks ends at start + 3 + n.
// The check one tick earlier shows that it doesn't end too soon: effect_stone_drop still plays at
// 212 and is over at 213.
TEST_P(MusicBlock, SequencerPlaysItToItsEndOrLoopsBackAfterItsLength) {
    const BlockCase& c = GetParam();
    SoundMachine sm;
    ASSERT_EQ(sound_init(sm.pc, sm.sound, kFmSynthesiser), kFmSynthesiser);
    const Sequencer& q = sm.sound.sequencer;
    if (c.song) {
        ASSERT_EQ(play_music(sm.pc, sm.sound, block_of(c), 0, 165), 1);
        const ChannelRecord& music = q.channels[kMusicChannel];
        const uint32_t start = q.tick_count;
        sm.run_to_tick(start + 2 + c.ticks);
        EXPECT_NE(music.position, music.loop_start);
        sm.run_to_tick(start + 3 + c.ticks);
        // A song goes on after its end: the position is back at loop_start and the due time is the
        // current tick, so the next round begins one tick later.
        EXPECT_EQ(music.position, music.loop_start);
        EXPECT_EQ(music.next_time, q.tick_count);
        EXPECT_EQ(q.tempo_base, c.tempo);
    } else {
        const int16_t channel = play_effect(sm.pc, sm.sound, block_of(c), 255, 1);
        ASSERT_EQ(channel, kFirstEffectChannel);
        const ChannelRecord& effect = q.channels[size_t(channel)];
        const uint32_t start = q.tick_count;
        sm.run_to_tick(start + 2 + c.ticks);
        EXPECT_TRUE(effect.flags & kChannelPlaying);
        sm.run_to_tick(start + 3 + c.ticks);
        EXPECT_FALSE(effect.flags & kChannelPlaying);
        EXPECT_EQ(q.voices_taken, 0);
    }
}

TEST_P(MusicBlock, OnePlayRendersWithoutAClippedSampleAndIsNotSilent) {
    const BlockCase& c = GetParam();
    // The extra 0.2 s makes room for the three ticks before the first batch and for the last notes
    // to die away. The loudness below is still taken over the block's own length.
    const std::vector<int16_t> s = render(block_of(c), c.song, seconds_of(c) + 0.2, c.name);
    ASSERT_FALSE(s.empty());
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    EXPECT_GT(*lo, -32768);  // the chip's two saturation values
    EXPECT_LT(*hi, 32704);
    EXPECT_GT(rms(s, 0, seconds_of(c)), 100);
}

// GoogleTest accepts only letters, digits and underscores in these test names, so the names in
// kBlocks must keep to them.
INSTANTIATE_TEST_SUITE_P(Blocks, MusicBlock, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<BlockCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(Music, TheThreeSongsSitWithinThreeDecibelsOfEachOther) {
    std::vector<double> loudness;
    for (const BlockCase& c : kBlocks)
        if (c.song) {
            const double s = seconds_of(c);
            loudness.push_back(rms(render(block_of(c), true, s, c.name), 0, s));
        }
    const auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
    // Less than 3 dB means that the loudest song's RMS is under about 1.41 times that of the
    // quietest.
    EXPECT_LT(20 * std::log10(*hi / *lo), 3.0);
}

// The wing beat loops while the bird flies: each stroke has died away before the block
// starts again and reloads its instrument, so the restart is silent.
TEST(Music, TheWingBeatLoopsWithoutAClick) {
    const BlockCase& wings = kBlocks[6];
    ASSERT_STREQ(wings.name, "effect_bird_wings");
    BlockRender r;
    r.block = block_of(wings);
    r.effect = true;
    // 0 repeats without end, so the length of the render decides where it stops.
    r.repeats = 0;
    r.seconds = 4 * seconds_of(wings);
    const ScratchDir dir("music");
    ASSERT_EQ(render_block(r, (dir / "wings.wav").string()), "");
    const std::vector<int16_t> s = read_wav_samples(dir / "wings.wav");
    const double tick = double(wings.tempo) / kPitHz;
    const double strokes = rms(s, 0, seconds_of(wings));
    ASSERT_GT(strokes, 100);
    for (int loop = 1; loop <= 3; ++loop) {
        // The first batch comes after 3 ticks and each round adds 420. A tick of 1310 counts is
        // 1.098 ms, so the first restart falls at 423 ticks, or 0.464 s.
        const double restart = (3 + loop * wings.ticks) * tick;
        // From 30 ms before the restart to 3 ms after it, the level must be about 30 dB below the
        // strokes. The second check shows that the loop did play again, since plain silence would
        // pass the first.
        EXPECT_LT(rms(s, restart - 0.03, restart + 0.003), strokes / 30) << "loop " << loop;
        EXPECT_NEAR(rms(s, restart, restart + seconds_of(wings)), strokes, strokes / 10);
    }
}

// Every effect and jingle, at the volume the game plays it, is heard over the level
// music but does not jump out of it: between 1 and 6 LU louder (BS.1770), as a player
// hears them at any volume.
TEST(Music, EveryEffectAndJingleSitsJustAboveTheLevelMusic) {
    const auto lufs = [](const std::vector<int16_t>& s) {
        return measure_loudness(s.data(), s.size(), Opl2::kSampleRate).integrated_lufs;
    };
    const double music = lufs(render(builtin_content().level_music, true, 60, "level_alone"));
    for (const BlockCase& c : kBlocks) {
        if (c.song) continue;
        BlockRender r;
        r.block = block_of(c);
        r.effect = true;
        const bool jingle = std::string(c.name).ends_with("_jingle");
        r.effect_volume = jingle ? 225 : 255;
        const bool wings = std::string(c.name) == "effect_bird_wings";
        r.repeats = wings ? 0 : 1;  // it loops while the bird flies
        // BS.1770 measures in blocks of 400 ms. effect_stone_drop lasts 0.25 s, so the added 0.2 s
        // also gives it one whole block.
        r.seconds = (wings ? 4 : 1) * seconds_of(c) + 0.2;
        const ScratchDir dir("music");
        ASSERT_EQ(render_block(r, (dir / "e.wav").string()), "");
        const double over = lufs(read_wav_samples(dir / "e.wav")) - music;
        EXPECT_GE(over, 1.0) << c.name;
        EXPECT_LE(over, 6.0) << c.name;
    }
}

}  // namespace
}  // namespace zog
