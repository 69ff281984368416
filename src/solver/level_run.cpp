/*
 * Runs one level of the real game on an emulated PC, with a host in place of the person at the
 * keyboard. run() builds the Pc, the Program and a RunHost, then enters play_level(); from there
 * control comes back through RunHost::retrace(), which presses the keys, watches for the end and
 * fills the RunResult it shares with run(). The host ends the run by requesting a power-off, and
 * run() catches the exception. A flight records its events into the result's demo, while a replay
 * takes input and seed from a given demo and has no pilot.
 */
#include "solver/level_run.hpp"

#include <optional>

#include "display/display.hpp"
#include "game/frame_loop.hpp"
#include "host/demo_journal.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"

namespace zog {

namespace {

// Two frames of PC time: the demo ends just after the route is finished.
constexpr PitTime kDemoTail = 2 * 17045;

// The lookup's result is used unchecked, so the name must be one that key_by_name() knows.
Key key_named(const char* name) {
    return *key_by_name(name);
}

class RunHost : public Host {
  public:
    RunHost(Program& program, Autopilot* pilot, uint64_t frame_limit, Deadline deadline,
            RunResult& result)
        : program_(program),
          pilot_(pilot),
          limit_(frame_limit),
          deadline_(deadline),
          result_(result) {}

    void retrace(Pc& pc) override {
        const GameState& g = program_.game;
        if (program_.screen != Screen::game) {
            // Every screen before play waits for a key.
            if (started_) return;
            // Space goes down on frames 0, 8, 16 and up again on 2, 10, 18, so each press is a new
            // one and not a key held on.
            if (pc.frame() % 8 == 0) pc.key(space_, true);
            if (pc.frame() % 8 == 2) pc.key(space_, false);
            return;
        }
        if (!started_) {
            started_ = true;
            start_frame_ = pc.frame();
            result_.start = pc.now();
        }
        const uint64_t frames = pc.frame() - start_frame_;
        // The clock is read only now and then: it costs more than a frame.
        if (deadline_ != Deadline::max() && frames % 256 == 0 &&
            std::chrono::steady_clock::now() > deadline_)
            result_.out_of_time = true;
        // The limit itself is still played: with a limit of 100 the run stops at frame 101. A win
        // counts even when the limit or the deadline is reached on the same frame.
        if (int8_t(g.level_result) < 0 || g.fade_step < 0 || frames > limit_ ||
            result_.out_of_time) {
            result_.won = int8_t(g.level_result) < 0;
            result_.frames = frames;
            result_.energy = g.energy;
            result_.score = g.score;
            result_.demo.end = pc.now() + kDemoTail;
            pc.request_power_off();
            return;
        }
        if (!pilot_) return;
        const std::array<Controls, 2> want = pilot_->steer(program_);
        for (size_t c = 0; c < 2; ++c) {
            const std::array<bool, 5> keys{want[c].up, want[c].down, want[c].left, want[c].right,
                                           want[c].fire};
            for (size_t k = 0; k < keys.size(); ++k) {
                // Only changes are sent, so a direction held for many frames makes one press and
                // one release.
                if (keys[k] == held_[c][k]) continue;
                held_[c][k] = keys[k];
                pc.key(controls_[c][k], keys[k]);
            }
        }
    }
    void idle(Pc&) override {}

  private:
    Program& program_;
    Autopilot* pilot_;
    uint64_t limit_;
    Deadline deadline_;
    RunResult& result_;
    bool started_ = false;
    uint64_t start_frame_ = 0;
    Key space_ = key_named("SPACE");
    // Each row keeps the order of the array in retrace(): up, down, left, right, fire.
    std::array<std::array<Key, 5>, 2> controls_{
        {{key_named("UP"), key_named("DOWN"), key_named("LEFT"), key_named("RIGHT"),
          key_named("RCTRL")},
         {key_named("W"), key_named("Z"), key_named("A"), key_named("S"), key_named("LCTRL")}}};
    std::array<std::array<bool, 5>, 2> held_{};
};

}  // namespace

// Only ShutdownRequested is absorbed here; an exception of an unrelated type goes on to the
// caller, past shut_down().
void play_level(Program& p, const GameStart& start) {
    try {
        start_up(p);
        enter_game_start(p, start);
        set_game_display(p.pc, p.display);
        NoGameScreens screens;
        play_game(p, screens);
    } catch (const ShutdownRequested&) {
    }
    shut_down(p);
}

namespace {

RunResult run(const Demo* playback, const DemoLevel& where, Autopilot* pilot, uint64_t frame_limit,
              Deadline deadline) {
    RunResult result;
    Demo& demo = result.demo;
    demo.version = ZOG_VERSION;
    demo.seed = playback ? playback->seed : 0;
    demo.level_run = where;
    Pc pc(PcConfig{".", demo.seed});
    Program program(pc);
    RunHost host(program, pilot, frame_limit, deadline, result);
    pc.attach_host(&host);
    DemoRecorder recorder(demo);
    std::optional<DemoPlayer> player;
    if (playback) {
        pc.attach_input_source(&player.emplace(*playback));
    } else {
        pc.attach_event_tap(&recorder);
    }
    try {
        play_level(program, GameStart{where.level, where.players, where.difficulty});
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    return result;
}

}  // namespace

RunResult fly_level(uint16_t level, uint16_t players, uint16_t difficulty, const Tuning& tuning,
                    uint64_t frame_limit) {
    Autopilot pilot(tuning);
    return run(nullptr, DemoLevel{level, players, difficulty}, &pilot, frame_limit,
               Deadline::max());
}

// level_run is read unchecked: the demo must be one that carries its level, mode and difficulty.
RunResult replay_demo(const Demo& demo, uint64_t frame_limit, Deadline deadline) {
    return run(&demo, *demo.level_run, nullptr, frame_limit, deadline);
}

}  // namespace zog
