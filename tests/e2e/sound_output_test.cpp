#include <gtest/gtest.h>

#include <cmath>

#include "e2e/run_zog.hpp"
#include "loudness.hpp"
#include "sound/wav_samples.hpp"

namespace zog::e2e {
namespace {

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) h = (h ^ uint8_t(c)) * 0x100000001b3ull;
    return h;
}

// The first level, its music from the level's start on; the craft stays on its slab.
constexpr const char* kLevelScript = INTO_THE_LEVEL "wait 4000\n";
constexpr double kLevelStart = 333 / 70.0 + 1;

Loudness loudness_of(const std::filesystem::path& wav, double from) {
    const std::vector<int16_t> s = read_wav_samples(wav);
    const size_t at = std::min(s.size(), size_t(from * kWavRate));
    return measure_loudness(s.data() + at, s.size() - at, uint32_t(kWavRate));
}

// A capture taken before the output stage came: the chip's samples must stay as they were,
// bit for bit. The front end's first forty seconds, the menu music, whose content has not
// changed since (the level's has).
TEST(SoundOutput, TheChipCaptureIsWhatTheChipPlayedBeforeTheOutputStage) {
    struct Case {
        const char* script;
        const char* args;
        uint64_t hash;
        size_t bytes;
    };
    for (const Case& c : {
             Case{"", "--frames 2800", 0xc24ca69dfacadef4ull, 4156294},
         }) {
        ScratchDir dir("e2e-sound-chip");
        write_file(dir / "s.txt", c.script);
        const RunResult r = run_zog(dir.path(), std::string("--headless ") + c.args +
                                                    " --audio-chip chip.wav --audio heard.wav");
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string chip = read_file(dir / "chip.wav");
        EXPECT_EQ(chip.size(), c.bytes) << c.args;
        EXPECT_EQ(fnv1a(chip), c.hash) << c.args;
        // What is heard is as long, and not the same.
        const std::string heard = read_file(dir / "heard.wav");
        EXPECT_EQ(heard.size(), chip.size());
        EXPECT_NE(fnv1a(heard), fnv1a(chip));
    }
}

TEST(SoundOutput, LevelAndMenuMusicSoundAtAPlayersLevelWithoutOversOrDc) {
    ScratchDir dir("e2e-sound-level");
    write_file(dir / "s.txt", kLevelScript);
    RunResult r = run_zog(dir.path(), "--headless --warp 1 --script s.txt --audio level.wav");
    ASSERT_EQ(r.status, 0) << r.output;
    r = run_zog(dir.path(), "--headless --frames 2800 --audio menu.wav");
    ASSERT_EQ(r.status, 0) << r.output;
    const Loudness level = loudness_of(dir / "level.wav", kLevelStart);
    const Loudness menu = loudness_of(dir / "menu.wav", 0);
    EXPECT_NEAR(level.integrated_lufs, -16, 2);
    EXPECT_LE(level.true_peak_dbfs, -1);
    EXPECT_LT(std::fabs(level.dc), 10);  // of 32768
    EXPECT_NEAR(menu.integrated_lufs, level.integrated_lufs, 2);
    EXPECT_LE(menu.true_peak_dbfs, -1);
    EXPECT_LT(std::fabs(menu.dc), 10);
}

TEST(SoundOutput, VolumeMovesTheHeardLevelInEvenStepsDownToSilence) {
    ScratchDir dir("e2e-sound-volume");
    write_file(dir / "s.txt", INTO_THE_LEVEL "wait 1400\n");
    double at_default = 0;
    for (int volume : {80, 60, 0}) {
        const RunResult r =
            run_zog(dir.path(), "--headless --warp 1 --script s.txt --audio v.wav --volume " +
                                    std::to_string(volume));
        ASSERT_EQ(r.status, 0) << r.output;
        if (volume == 0) {
            for (int16_t v : read_wav_samples(dir / "v.wav")) ASSERT_EQ(v, 0);
            continue;
        }
        const double lufs = loudness_of(dir / "v.wav", kLevelStart).integrated_lufs;
        if (volume == 80) at_default = lufs;
        // Twenty steps of half a decibel (quiet enough that the limiter stays out of it).
        if (volume == 60) {
            EXPECT_NEAR(lufs, at_default - 10, 0.5);
        }
    }
}

}  // namespace
}  // namespace zog::e2e
