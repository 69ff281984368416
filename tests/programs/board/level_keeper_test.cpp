#include "programs/solver/level_keeper.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "pc/pc_exceptions.hpp"
#include "programs/board/game_replay.hpp"
#include "programs/board/verify.hpp"
#include "programs/solver/level_run.hpp"
#include "shell/start_up.hpp"

namespace zog {
namespace {

// The window's place: notes the first frame of play, and ends the run once
// the keeper has kept a level or after `limit` frames.
class Watch : public Host {
  public:
    Watch(const Program& p, uint64_t limit) : p_(p), limit_(limit) {}
    void retrace(Pc& pc) override {
        if (!start && p_.screen == Screen::game) start = pc.now();
        if (int8_t(p_.game.level_result) < 0) finished = true;
        if (put_back_in && start && pc.now() - start > 100 * 17045) {
            put_back_in->state_put_back();
            put_back_in = nullptr;
        }
        if ((keeper && !keeper->last_kept().empty()) || pc.frame() > limit_) pc.request_power_off();
    }
    void idle(Pc&) override {}
    PitTime start = 0;
    bool finished = false;  // the level's end was seen
    const LevelKeeper* keeper = nullptr;
    LevelKeeper* put_back_in = nullptr;  // told of a snapshot put back, 100 frames into play

  private:
    const Program& p_;
    uint64_t limit_;
};

// The front end run on `demo`, with a keeper writing into `folder`: when play
// started, and the demo kept.
std::pair<PitTime, std::string> play_front_end(const Demo& demo, const std::string& folder,
                                               uint64_t limit) {
    HeadlessProgram run(demo.seed);
    Watch watch(run.program, limit);
    LevelKeeper keeper(watch, nullptr, run.program, keep_in_folder(folder), demo.seed);
    watch.keeper = &keeper;
    run.pc.attach_host(&keeper);
    run.pc.attach_event_tap(&keeper);
    run.run(&demo);
    return {watch.start, keeper.last_kept()};
}

TEST(LevelKeeper, ALevelFinishedInAGameIsKeptAsADemoThatTheBoardVerifiesAlone) {
    const ScratchDir dir("level-keeper");
    // Through the menu into a game's first level...
    Demo game = record_whole_game(
        "wait 100\ntap ESC\nwait 196\ntap ESC\nwait 296\ntap F1\nwait 196\ntap SPACE\nwait 296\n"
        "tap SPACE\nwait 20\n");
    const PitTime play = play_front_end(game, dir.path().string(), 2000).first;
    ASSERT_GT(play, 0u);
    // ... flown there by the shipped demo of level 1, moved to that game's first frame of play.
    Demo level;
    std::string error;
    const std::string shipped = shipped_demo("1p-01-first_flight-medium.demo");
    ASSERT_TRUE(level.parse(shipped, "shipped", error)) << error;
    const PitTime alone = level_start_alone(*level.level_run, level.seed);
    std::erase_if(game.events, [&](const InputEvent& e) { return e.time >= play; });
    for (InputEvent e : level.events) {
        e.time = e.time < alone ? play : e.time - alone + play;
        game.events.push_back(e);
    }
    game.end = level.end - alone + play + 70 * 17045;
    const auto [again, kept] = play_front_end(game, dir.path().string(), 100000);
    EXPECT_EQ(again, play);
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.find("/level-01-1p-medium-"), std::string::npos) << kept;

    const Verdict v = verify_demo(read_text(kept), VerifyLimits{});
    ASSERT_TRUE(v.run) << v.error;
    EXPECT_EQ(v.run->frames, claim_of(shipped).frames);
    EXPECT_EQ(v.run->level, 1);
    EXPECT_EQ(v.run->players, 1);
    EXPECT_EQ(v.run->difficulty, 1);
}

}  // namespace
}  // namespace zog

namespace zog {
namespace {

// And a level in which a snapshot was put back (the window's quick load or rewind) is
// not kept: its run is not one play from the level's start.
TEST(LevelKeeper, ALevelsRunWatchedAsTheBoardReplaysItIsKeptAsItWasUnlessPutBack) {
    for (const bool put_back : {false, true}) {
        Demo level;
        std::string error;
        const std::string shipped = shipped_demo("1p-03-windy_gorge-medium.demo");
        ASSERT_TRUE(level.parse(shipped, "shipped", error));
        HeadlessProgram run(level.seed);
        Pc& pc = run.pc;
        Watch watch(run.program, 100000);
        std::optional<Demo> kept;
        LevelKeeper keeper(
            watch, nullptr, run.program,
            [&kept](const Demo& d) {
                kept = d;
                return std::string("kept");
            },
            level.seed);
        watch.keeper = &keeper;
        if (put_back) watch.put_back_in = &keeper;
        pc.attach_host(&keeper);
        pc.attach_event_tap(&keeper);
        DemoPlayer player(level);
        pc.attach_input_source(&player);
        try {
            play_level(run.program, GameStart{level.level_run->level, level.level_run->players,
                                              level.level_run->difficulty});
        } catch (const ProcessExit&) {
        } catch (const PowerOff&) {
        }
        if (put_back) {
            EXPECT_FALSE(kept);
            EXPECT_TRUE(watch.finished);
            continue;
        }
        ASSERT_TRUE(kept);
        const Verdict v = verify_demo(demo_text(*kept), VerifyLimits{});
        ASSERT_TRUE(v.run) << v.error;
        EXPECT_EQ(v.run->frames, claim_of(shipped).frames);
    }
}

}  // namespace
}  // namespace zog
