/*
 * Plays a list of level demos back to back as one game on a single PC and records how far it gets.
 * chain_demos attaches a ChainHost and runs play_level, while the host's retrace follows the
 * screen and the level's result. When play begins, start_level opens a ChainLevel and, from the
 * second level on, attaches that level's demo moved to the present. Both sides share one
 * ChainResult, from which chain_demos judges the finale once the game has ended.
 */
#include "programs/solver/chain.hpp"

#include <array>
#include <optional>

#include "game/frame_loop.hpp"
#include "host/demo_journal.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "programs/solver/level_run.hpp"
#include "shell/start_up.hpp"

namespace zog {

namespace {

// Follows which keys are held, so that a level's keys can be let go before
// the next level starts as its own demo did: with nothing held.
class HeldKeys : public EventTap {
  public:
    void input_event(const InputEvent& e) override {
        if (e.stick < 0) held_[size_t(e.key)] = e.down;
    }
    void release_all(Pc& pc) {
        for (size_t k = 0; k < held_.size(); ++k)
            if (held_[k]) pc.key(Key(k), false);
    }

  private:
    std::array<bool, 256> held_{};
};

class ChainHost : public Host {
  public:
    ChainHost(Program& program, const std::vector<ChainDemo>& demos, uint64_t limit,
              ChainResult& result)
        : program_(program), demos_(demos), limit_(limit), result_(result) {}

    void retrace(Pc& pc) override {
        const GameState& g = program_.game;
        const bool playing = program_.screen == Screen::game;
        if (!playing) {
            in_level_ = false;
            return;
        }
        // Only a level's first frame of play gets here. in_level_ falls back to false when another
        // screen shows, which is how the next level is noticed.
        if (!in_level_) {
            in_level_ = true;
            start_level(pc);
            return;
        }
        ChainLevel& level = result_.levels.back();
        if (level.won) return;
        const uint64_t frames = pc.frame() - start_frame_;
        // The win is tested before the limit: with a limit of 1000, frame 1000 still plays on, and
        // frame 1001 fails unless the route is finished by then.
        if (int8_t(g.level_result) < 0) {
            level.won = true;
            level.frames = frames;
        } else if (g.fade_step < 0 || frames > limit_) {
            fail(pc, "level " + std::to_string(result_.levels.size()) + " not finished after " +
                         std::to_string(frames) + " frames");
        }
    }
    void idle(Pc&) override {}
    void input_ended(Pc& pc) override { held_.release_all(pc); }

    HeldKeys& held() { return held_; }
    void play_first(Pc& pc) {
        player_.emplace(demos_.front().demo);
        pc.attach_input_source(&*player_);
    }

  private:
    void start_level(Pc& pc) {
        const size_t n = result_.levels.size();
        // The new level is not in levels yet, so the last entry is the one before; if that was not
        // won, play has begun anew without a finish.
        if (n > 0 && !result_.levels.back().won) {
            fail(pc, "level " + std::to_string(n) + " started again");
            return;
        }
        if (n >= demos_.size()) {
            fail(pc, "the game goes on past the last demo's level " + std::to_string(n));
            return;
        }
        result_.levels.emplace_back();
        start_frame_ = pc.frame();
        if (n == 0) return;  // the first demo plays from the start, as on its own
        // The level's demo moved to now; what it did before its first frame
        // of play (keys for the screens before it) happens at once.
        const ChainDemo& d = demos_[n];
        shifted_ = d.demo;
        const PitTime now = pc.now();
        // With d.start 1000 and now 5000, an event at 1200 moves to 5200, one at 900 to 5000, and
        // an end of 3000 to 7000.
        for (InputEvent& e : shifted_.events)
            e.time = e.time < d.start ? now : e.time - d.start + now;
        shifted_.end = shifted_.end - d.start + now;
        player_.emplace(shifted_);
        pc.attach_input_source(&*player_);
    }
    void fail(Pc& pc, std::string why) {
        // The first reason is kept, even if more failures are found before the power goes off.
        if (result_.failure.empty()) result_.failure = std::move(why);
        pc.request_power_off();
    }

    Program& program_;
    const std::vector<ChainDemo>& demos_;
    uint64_t limit_;
    ChainResult& result_;
    HeldKeys held_;
    bool in_level_ = false;
    uint64_t start_frame_ = 0;
    Demo shifted_;
    std::optional<DemoPlayer> player_;
};

}  // namespace

ChainResult chain_demos(const std::vector<ChainDemo>& demos, uint64_t frame_limit) {
    ChainResult result;
    if (demos.empty() || !demos.front().demo.level_run) {
        result.failure = "no demo of a level's run";
        return result;
    }
    // Seed, players and difficulty come from the first demo alone; those of later demos are not
    // read.
    const Demo& first = demos.front().demo;
    Pc pc(PcConfig{".", first.seed});
    Program program(pc);
    ChainHost host(program, demos, frame_limit, result);
    pc.attach_host(&host);
    pc.attach_event_tap(&host.held());
    host.play_first(pc);
    const DemoLevel& where = *first.level_run;
    try {
        play_level(program, GameStart{1, where.players, where.difficulty});
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    // level_index counts from 0: in a mode of 30 levels the last has index 29, and the index must
    // have gone on to 30.
    result.finale = result.failure.empty() && !result.levels.empty() && result.levels.back().won &&
                    program.game.level_index >= levels_of_mode(program);
    if (result.failure.empty() && !result.finale)
        result.failure = "the game ended after level " + std::to_string(result.levels.size());
    return result;
}

}  // namespace zog
