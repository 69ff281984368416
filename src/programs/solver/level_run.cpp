#include "programs/solver/level_run.hpp"

#include <array>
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
// Frames a rehearsed part goes on after its passenger is taken on or
// delivered: time for a replay whose timing was off to get there too.
constexpr uint64_t kSettle = 60;

Progress progress_of(const GameState& g) {
    return {g.deliveries_left, {g.crafts.cargo_icon[0], g.crafts.cargo_icon[1]}};
}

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
    void use_hands(const HumanLimits& limits, uint32_t seed) {
        for (uint32_t c = 0; c < 2; ++c) hands_[c].emplace(limits, seed * 2 + c);
    }
    // The pilot's keys count only from `from` on; with `watch`, the run
    // stops kSettle frames after the progress first changes from then.
    void fly_from(PitTime from, bool watch) {
        live_from_ = from;
        watch_ = watch;
    }

    void retrace(Pc& pc) override {
        const GameState& g = program_.game;
        if (program_.screen != Screen::game) {
            // Every screen before play waits for a key.
            if (started_) return;
            if (pc.frame() % 8 == 0) pc.key(space_, true);
            if (pc.frame() % 8 == 2) pc.key(space_, false);
            return;
        }
        if (!started_) {
            started_ = true;
            start_frame_ = pc.frame();
            result_.start = pc.now();
            result_.levels = levels_of_mode(program_);
        }
        const uint64_t frames = pc.frame() - start_frame_;
        // The clock is read only now and then: it costs more than a frame.
        if (deadline_ != Deadline::max() && frames % 256 == 0 &&
            std::chrono::steady_clock::now() > deadline_)
            result_.out_of_time = true;
        if (int8_t(g.level_result) < 0 || g.fade_step < 0 || frames > limit_ ||
            result_.out_of_time) {
            finish(pc, frames);
            result_.lost = int8_t(g.level_result) >= 0 && frames <= limit_ && !result_.out_of_time;
            return;
        }
        const bool live = pc.now() >= live_from_;
        if (watch_ && live) {
            // Stop a while after the next passenger is taken on or delivered.
            const Progress now = progress_of(g);
            if (!watching_) {
                watching_ = true;
                base_ = now;
            } else if (!(now == base_) && changed_at_ == 0) {
                changed_at_ = frames;
            }
            if (changed_at_ != 0 && frames >= changed_at_ + kSettle) {
                finish(pc, frames);
                result_.checkpoint = true;
                result_.demo.end = pc.now();
                return;
            }
        }
        if (!pilot_) return;
        std::array<Controls, 2> want = pilot_->steer(program_);
        if (!live) return;  // the rehearsed part plays
        // Then the crafts stand or float with no key held, where every
        // replay of the part comes to rest alike.
        if (changed_at_ != 0) want = {};
        for (size_t c = 0; c < 2; ++c) {
            if (hands_[c]) want[c] = hands_[c]->press(frames, want[c]);
            const std::array<bool, 5> keys{want[c].up, want[c].down, want[c].left, want[c].right,
                                           want[c].fire};
            for (size_t k = 0; k < keys.size(); ++k) {
                if (keys[k] == held_[c][k]) continue;
                held_[c][k] = keys[k];
                pc.key(controls_[c][k], keys[k]);
            }
        }
    }
    void idle(Pc&) override {}

  private:
    void finish(Pc& pc, uint64_t frames) {
        const GameState& g = program_.game;
        result_.won = int8_t(g.level_result) < 0;
        result_.frames = frames;
        result_.energy = g.energy;
        result_.score = g.score;
        result_.progress = progress_of(g);
        result_.demo.end = pc.now() + kDemoTail;
        pc.request_power_off();
    }

    Program& program_;
    Autopilot* pilot_;
    uint64_t limit_;
    Deadline deadline_;
    RunResult& result_;
    bool started_ = false;
    uint64_t start_frame_ = 0;
    Key space_ = key_named("SPACE");
    std::array<std::array<Key, 5>, 2> controls_{
        {{key_named("UP"), key_named("DOWN"), key_named("LEFT"), key_named("RIGHT"),
          key_named("RCTRL")},
         {key_named("W"), key_named("Z"), key_named("A"), key_named("S"), key_named("LCTRL")}}};
    std::array<std::array<bool, 5>, 2> held_{};
    std::array<std::optional<HumanHands>, 2> hands_;
    PitTime live_from_ = 0;
    bool watch_ = false, watching_ = false;
    Progress base_;
    uint64_t changed_at_ = 0;
};

}  // namespace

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
              const HumanLimits* human = nullptr, uint32_t seed = 0, bool watch = false,
              Deadline deadline = Deadline::max()) {
    RunResult result;
    Demo& demo = result.demo;
    demo.version = ZOG_VERSION;
    demo.seed = playback ? playback->seed : 0;
    demo.level_run = where;
    Pc pc(PcConfig{".", demo.seed});
    Program program(pc);
    RunHost host(program, pilot, frame_limit, deadline, result);
    if (human) host.use_hands(*human, seed);
    // With a pilot, a demo played first is the part rehearsed before.
    if (pilot && playback) host.fly_from(playback->end, watch);
    if (pilot && !playback) host.fly_from(0, watch);
    pc.attach_host(&host);
    DemoRecorder recorder(demo);
    std::optional<DemoPlayer> player;
    if (playback) pc.attach_input_source(&player.emplace(*playback));
    if (pilot || !playback) pc.attach_event_tap(&recorder);
    try {
        play_level(program, GameStart{where.level, where.players, where.difficulty});
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    return result;
}

}  // namespace

RunResult fly_level(uint16_t level, uint16_t players, uint16_t difficulty, const Tuning& tuning,
                    uint64_t frame_limit, const HumanLimits* human) {
    Autopilot pilot(tuning);
    return run(nullptr, DemoLevel{level, players, difficulty}, &pilot, frame_limit, human,
               tuning.seed);
}

RunResult fly_on(const Demo& rehearsed, const Tuning& tuning, uint64_t frame_limit,
                 const HumanLimits* human) {
    Autopilot pilot(tuning);
    return run(&rehearsed, *rehearsed.level_run, &pilot, frame_limit, human, tuning.seed, true);
}

Demo cut(const Demo& demo, PitTime at) {
    Demo out = demo;
    out.events.clear();
    std::array<bool, 256> down{};
    for (const InputEvent& e : demo.events) {
        if (e.time >= at) break;
        out.events.push_back(e);
        if (e.stick < 0) down[e.key] = e.down;
    }
    for (size_t k = 0; k < down.size(); ++k)
        if (down[k]) out.events.push_back(InputEvent{at, Key(k), false});
    out.end = at + 1;
    return out;
}

RunResult idle_level(uint16_t level, uint16_t players, uint16_t difficulty, uint64_t frames) {
    return run(nullptr, DemoLevel{level, players, difficulty}, nullptr, frames);
}

RunResult replay_demo(const Demo& demo, uint64_t frame_limit, Deadline deadline) {
    return run(&demo, *demo.level_run, nullptr, frame_limit, nullptr, 0, false, deadline);
}

int jittered_wins(const Demo& demo, int replays, int jitter, uint64_t frame_limit) {
    const PitTime start = replay_demo(demo, 0).start;
    int wins = 0;
    for (int r = 0; r < replays; ++r)
        wins +=
            replay_demo(jittered(demo, start, jitter, uint32_t(r + 1) * 2654435761u), frame_limit)
                .won;
    return wins;
}

}  // namespace zog
