/*
 * Parses a demo, refuses one from another version, and replays it as a level run or a whole game.
 * Both paths bound the replay by a number of frames and by a deadline, then turn its result into a
 * VerifiedRun or a reason for refusal. The score, frames and ending come from the replay's result.
 */
#include "programs/board/verify.hpp"

#include <algorithm>

#include "host/demo.hpp"
#include "pc/clock.hpp"
#include "programs/board/game_replay.hpp"
#include "programs/solver/level_run.hpp"
#include "shell/start_up.hpp"
#include "state/content.hpp"

namespace zog {

namespace {

// The frames a demo's events can reach, and a second after them: no key
// pressed later can change the run.
uint64_t frames_of(const Demo& demo, uint64_t limit) {
    // With a limit of 100,000, events ending in frame 500 give 500 plus kFramesPerSecond, and
    // events ending past the limit give 100,000.
    const PitTime end = std::min(demo.end, frame_start(limit));
    return std::min(limit, frame_at(end) + kFramesPerSecond);
}

// Cut, not rounded, to tenths: 1,250 ms gives "1.2 s".
std::string seconds(std::chrono::milliseconds t) {
    return std::to_string(t.count() / 1000) + "." + std::to_string(t.count() % 1000 / 100) + " s";
}

Verdict level_run(const Demo& demo, const VerifyLimits& limits, Deadline deadline) {
    const DemoLevel& where = *demo.level_run;
    // The demo names its own level, players and difficulty, so they are checked before a replay is
    // spent on them.
    const std::string missing = check_game_start(
        builtin_content(), GameStart{where.level, where.players, where.difficulty});
    if (!missing.empty()) return {{}, missing};
    const RunResult r = replay_demo(demo, frames_of(demo, limits.level_frames), deadline);
    // Tested before `won`, or a replay cut short would be reported as a demo that does not finish.
    if (r.out_of_time) return {{}, "the replay took longer than " + seconds(limits.time)};
    if (!r.won)
        return {{},
                "the demo does not finish level " + std::to_string(where.level) +
                    " (the replay stopped after " + std::to_string(r.frames) + " frames)"};
    return {VerifiedRun{false, where.level, where.players, where.difficulty, r.frames, r.score,
                        r.energy, false},
            {}};
}

Verdict whole_game(const Demo& demo, const VerifyLimits& limits, Deadline deadline) {
    const GameReplay r = replay_game(demo, frames_of(demo, limits.game_frames), deadline);
    if (r.out_of_time) return {{}, "the replay took longer than " + seconds(limits.time)};
    // Level 0 stands for no game begun, so this comes before the test for level 1.
    if (r.first_level == 0) return {{}, "the demo plays no game"};
    if (r.first_level != 1)
        return {{},
                "the demo's game starts at level " + std::to_string(r.first_level) +
                    ": a whole game starts at level 1"};
    if (!r.ended)
        return {{},
                "the demo ends before its game does (after " + std::to_string(r.frames) +
                    " frames, on level " + std::to_string(r.last_level) + ")"};
    // Energy is kept for level runs only, hence the 0.
    return {
        VerifiedRun{true, r.last_level, r.players, r.difficulty, r.frames, r.score, 0, r.finale},
        {}};
}

}  // namespace

Verdict verify_demo(const std::string& text, const VerifyLimits& limits) {
    Demo demo;
    std::string error;
    if (!demo.parse(text, "demo", error)) return {{}, "the demo does not parse: " + error};
    // Another version's game may play the same inputs differently: only that
    // version can verify its demos.
    if (demo.version != ZOG_VERSION)
        return {{},
                "the demo was recorded by zog " +
                    (demo.version.empty() ? "(unknown)" : demo.version) +
                    "; this board verifies demos of zog " ZOG_VERSION " only"};
    // Set after parsing, on the thread that replays, so that time spent waiting in a queue does
    // not count.
    const Deadline deadline = std::chrono::steady_clock::now() + limits.time;
    return demo.level_run ? level_run(demo, limits, deadline) : whole_game(demo, limits, deadline);
}

}  // namespace zog
