#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/run_zog.hpp"
#include "sound/wav_samples.hpp"

namespace zog::e2e {
namespace {

// The front end's way into the level, the opening scene and the level intro,
// comes before the level: its frames later than a game started at once.
constexpr int kIntoTheLevel = 333;

double seconds_at(int frame) {
    return frame / 70.0;
}

// The first level, hard: the man boards at once, the craft flies him to the log fast
// enough for a bonus token, and its effect sounds over the level music.
TEST(Music, LevelMusicStartsWithTheLevelAndTheBonusEffectSoundsOverIt) {
    ScratchDir dir("e2e-music");
    write_file(dir / "s.txt", INTO_THE_LEVEL
               "wait 589\n"
               "press UP\n"
               "press RIGHT\n"
               "wait 44\n"
               "release UP\n"
               "release RIGHT\n"
               "wait 96\n"
               "dump before.json\n"
               "wait 24\n"
               "dump after.json\n"
               "wait 30\n");
    RunResult r =
        run_zog(dir.path(), "--headless --warp 1 --difficulty hard --script s.txt --audio a.wav");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json before = read_json(dir / "before.json");
    const Json after = read_json(dir / "after.json");
    ASSERT_EQ(before["frame"].integer(), 700 + kIntoTheLevel);
    ASSERT_EQ(before["items"].size(), 0u);
    ASSERT_EQ(after["items"].size(), 1u);
    ASSERT_EQ(after["items"][0]["class"].string(), "multiplier_token");

    const std::vector<int16_t> s = read_wav_samples(dir / "a.wav");
    ASSERT_GT(s.size(), size_t(seconds_at(kIntoTheLevel + 750) * kWavRate));
    // The level music plays without a gap from the level's set-up on.
    const double level = seconds_at(kIntoTheLevel);
    double music = 0;
    for (double t = level + 1; t < level + 9; t += 0.5) {
        const double window = rms(s, t, t + 0.5);
        EXPECT_GT(window, 40) << "at " << t << " s";
        music += window / 16;
    }
    // The token's effect, from the frame that spawned it on, stands well above the song.
    double loudest = 0;
    for (double t = seconds_at(kIntoTheLevel + 700); t < seconds_at(kIntoTheLevel + 724) + 0.2;
         t += 0.05)
        loudest = std::max(loudest, rms(s, t, t + 0.1));
    EXPECT_GT(loudest, 4 * music);
    EXPECT_LT(rms(s, level + 2, level + 9), 3 * music);  // nothing like it before
}

}  // namespace
}  // namespace zog::e2e
