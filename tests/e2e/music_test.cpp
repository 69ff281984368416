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

// The first level, hard: the craft lands on the slab, the man walks on board, and
// the craft flies him to the log fast enough for a bonus token, whose effect sounds
// over the level music. The token comes this many frames after the level's set-up.
constexpr int kTokenFrame = 668;

TEST(Music, LevelMusicStartsWithTheLevelAndTheBonusEffectSoundsOverIt) {
    ScratchDir dir("e2e-music");
    write_file(dir / "s.txt", INTO_THE_LEVEL
               "wait 545\n"
               "press UP\n"
               "press RIGHT\n"
               "wait 44\n"
               "release UP\n"
               "release RIGHT\n"
               "wait 108\n"
               "dump before.json\n"
               "wait 24\n"
               "dump after.json\n"
               "wait 30\n");
    RunResult r = run_zog(
        dir.path(), "--headless --warp 1 --difficulty hard --script s.txt --audio-chip a.wav");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json before = read_json(dir / "before.json");
    const Json after = read_json(dir / "after.json");
    ASSERT_EQ(before["frame"].integer(), kIntoTheLevel + kTokenFrame);
    ASSERT_EQ(before["items"].size(), 0u);
    ASSERT_EQ(after["items"].size(), 1u);
    ASSERT_EQ(after["items"][0]["class"].string(), "multiplier_token");

    const std::vector<int16_t> s = read_wav_samples(dir / "a.wav");
    ASSERT_GT(s.size(), size_t(seconds_at(kIntoTheLevel + kTokenFrame + 50) * kWavRate));
    // The level music plays without a gap from the level's set-up on.
    const double level = seconds_at(kIntoTheLevel);
    const double token = seconds_at(kIntoTheLevel + kTokenFrame);
    double music = 0;
    int windows = 0;
    for (double t = level + 1; t + 0.5 < token; t += 0.5, ++windows) {
        const double window = rms(s, t, t + 0.5);
        EXPECT_GT(window, 40) << "at " << t << " s";
        music += window;
    }
    music /= windows;
    // The token's effect, from the frame that spawned it on, stands above the song.
    double loudest = 0;
    for (double t = token; t < seconds_at(kIntoTheLevel + kTokenFrame + 24) + 0.2; t += 0.05)
        loudest = std::max(loudest, rms(s, t, t + 0.1));
    EXPECT_GT(loudest, 2 * music);
    EXPECT_LT(rms(s, level + 2, token), 3 * music);  // nothing like it before
}

}  // namespace
}  // namespace zog::e2e
