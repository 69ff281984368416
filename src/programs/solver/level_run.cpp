#include "programs/solver/level_run.hpp"

#include <algorithm>
#include <array>
#include <limits>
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

// A frame of PC time, near enough.
constexpr PitTime kFrameTime = 17045;
// Two frames of PC time: the demo ends just after the route is finished.
constexpr PitTime kDemoTail = 2 * kFrameTime;
// Frames a rehearsed part goes on after its passenger is taken on or
// delivered: time for a replay whose timing was off to get there too.
constexpr uint64_t kSettle = 60;
// Frames before the crafts can first be steered that a level's start is kept:
// more than a key event of play is ever moved earlier.
constexpr int kStartLead = 3;

Progress progress_of(const GameState& g) {
    return {g.deliveries_left,
            {g.crafts.cargo_icon[0], g.crafts.cargo_icon[1]},
            {g.crafts.craft_platform[0], g.crafts.craft_platform[1]}};
}

// A passenger taken on or delivered, or every craft standing, one of them on
// another platform.
bool moved_on(const GameState& g, const Progress& from, const Progress& now) {
    if (now.deliveries_left != from.deliveries_left || now.cargo != from.cargo) return true;
    bool standing = true, elsewhere = false;
    for (size_t c = 0; c < size_t(g.player_count) && c < 2; ++c) {
        standing = standing && now.platform[c] >= 0;
        elsewhere = elsewhere || now.platform[c] != from.platform[c];
    }
    return standing && elsewhere;
}

Key key_named(const char* name) {
    return *key_by_name(name);
}

// What a run is asked to do besides being played.
struct RunPlan {
    const Demo* playback = nullptr;  // played from the start, with no pilot
    const Branch* from = nullptr;    // entered at the first frame top of play
    const Demo* tail = nullptr;      // played on from `from`
    Autopilot* pilot = nullptr;
    const HumanLimits* human = nullptr;
    uint32_t seed = 0;
    // Stop kSettle frames after the progress first changes, the point in `stopped`.
    bool watch = false;
    Branch* stopped = nullptr;
    // The last frame top no later than `keep_at`, in `keep`.
    Branch* keep = nullptr;
    PitTime keep_at = 0;
    // Stop kStartLead frames before the crafts can first be steered, the point in `keep`.
    bool to_start = false;
    uint64_t frame_limit = 0;
    Deadline deadline = Deadline::max();
};

class RunHost : public Host, public FrameTap {
  public:
    RunHost(Program& program, const RunPlan& plan, RunResult& result)
        : program_(program), plan_(plan), result_(result) {
        if (plan.human)
            for (uint32_t c = 0; c < 2; ++c) hands_[c].emplace(*plan.human, plan.seed * 2 + c);
    }
    // The input of a run entered at a branch, attached there.
    void attach_source(InputSource* source) { source_ = source; }

    void frame_top(Program& p) override {
        if (p.screen != Screen::game) return;
        Pc& pc = p.pc;
        if (plan_.from && !entered_) {
            entered_ = true;
            enter(pc, *plan_.from);
            return;
        }
        if (!started_) return;
        const GameState& g = p.game;
        const bool at_start =
            plan_.to_start &&
            !(g.fade_step > 0 && g.fade_level + kStartLead * g.fade_step <= kCraftsStillUpTo);
        if (stop_at_top_ || at_start) {
            result_.demo.end = pc.now();
            if (Branch* out = at_start ? plan_.keep : plan_.stopped) keep(pc, *out);
            pc.request_power_off();
            return;
        }
        // The latest frame top up to keep_at: frames are less than two frames' time apart.
        if (plan_.keep && !plan_.to_start && pc.now() <= plan_.keep_at &&
            pc.now() + 2 * kFrameTime > plan_.keep_at)
            keep(pc, *plan_.keep);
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
        if (stop_at_top_) return;
        if (!started_) {
            started_ = true;
            start_frame_ = pc.frame();
            result_.start = pc.now();
            result_.levels = levels_of_mode(program_);
        }
        const uint64_t frames = pc.frame() - start_frame_;
        // The clock is read only now and then: it costs more than a frame.
        if (plan_.deadline != Deadline::max() && frames % 256 == 0 &&
            std::chrono::steady_clock::now() > plan_.deadline)
            result_.out_of_time = true;
        if (int8_t(g.level_result) < 0 || g.fade_step < 0 || frames > plan_.frame_limit ||
            result_.out_of_time) {
            finish(pc, frames);
            pc.request_power_off();
            result_.lost =
                int8_t(g.level_result) >= 0 && frames <= plan_.frame_limit && !result_.out_of_time;
            return;
        }
        if (plan_.watch) {
            // Stop a while after the next passenger is taken on or delivered, or a landing.
            const Progress now = progress_of(g);
            if (!watching_) {
                watching_ = true;
                base_ = now;
            } else if (moved_on(g, base_, now) && changed_at_ == 0) {
                changed_at_ = frames;
            }
            if (changed_at_ != 0 && frames >= changed_at_ + kSettle) {
                // At the next frame top, where a run can be taken up again.
                finish(pc, frames);
                result_.checkpoint = true;
                stop_at_top_ = true;
                return;
            }
        }
        if (!plan_.pilot) return;
        std::array<Controls, 2> want = plan_.pilot->steer(program_);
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
    void enter(Pc& pc, const Branch& from) {
        restore_snapshot(program_, nullptr, *from.machine);
        // What this run recorded on its way here is not its input.
        result_.demo.events = from.demo.events;
        result_.start = from.start;
        result_.levels = from.levels;
        started_ = true;
        start_frame_ = from.start_frame;
        held_ = from.held;
        // The hands as they were there, their timing each try's own.
        for (uint32_t c = 0; c < 2; ++c)
            if (hands_[c] && from.hands[c]) {
                hands_[c] = from.hands[c];
                hands_[c]->reseed(plan_.seed * 2 + c);
            }
        // The machine's next event was set for the input of the run it came from.
        pc.attach_input_source(source_);
    }
    void keep(Pc& pc, Branch& out) const {
        auto machine = std::make_shared<Snapshot>();
        take_snapshot(program_, nullptr, *machine);
        out.machine = std::move(machine);
        out.demo = result_.demo;
        out.demo.end = pc.now();
        out.start_frame = start_frame_;
        out.start = result_.start;
        out.levels = result_.levels;
        out.progress = progress_of(program_.game);
        out.held = held_;
        out.hands = hands_;
    }
    void finish(Pc& pc, uint64_t frames) {
        const GameState& g = program_.game;
        result_.won = int8_t(g.level_result) < 0;
        result_.frames = frames;
        result_.energy = g.energy;
        result_.score = g.score;
        result_.progress = progress_of(g);
        result_.demo.end = pc.now() + kDemoTail;
    }

    Program& program_;
    const RunPlan& plan_;
    RunResult& result_;
    InputSource* source_ = nullptr;
    bool entered_ = false, stop_at_top_ = false;
    bool started_ = false;
    uint64_t start_frame_ = 0;
    Key space_ = key_named("SPACE");
    std::array<std::array<Key, 5>, 2> controls_{
        {{key_named("UP"), key_named("DOWN"), key_named("LEFT"), key_named("RIGHT"),
          key_named("RCTRL")},
         {key_named("W"), key_named("Z"), key_named("A"), key_named("S"), key_named("LCTRL")}}};
    std::array<std::array<bool, 5>, 2> held_{};
    std::array<std::optional<HumanHands>, 2> hands_;
    bool watching_ = false;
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

RunResult run(const DemoLevel& where, const RunPlan& plan) {
    RunResult result;
    Demo& demo = result.demo;
    demo.version = ZOG_VERSION;
    demo.seed = plan.playback ? plan.playback->seed : plan.from ? plan.from->demo.seed : 0;
    demo.level_run = where;
    Pc pc(PcConfig{".", demo.seed});
    Program program(pc);
    RunHost host(program, plan, result);
    pc.attach_host(&host);
    program.frame_tap = &host;
    DemoRecorder recorder(demo);
    std::optional<DemoPlayer> player;
    std::optional<Demo> tail;
    if (plan.playback) pc.attach_input_source(&player.emplace(*plan.playback));
    if (plan.tail) {
        // From the branch on: the events it had taken are in its machine.
        tail.emplace(*plan.tail);
        const size_t taken = std::min(tail->events.size(), plan.from->demo.events.size());
        tail->events.erase(tail->events.begin(), tail->events.begin() + ptrdiff_t(taken));
        host.attach_source(&player.emplace(*tail));
    }
    if (plan.pilot || plan.from || !plan.playback) pc.attach_event_tap(&recorder);
    try {
        play_level(program, GameStart{where.level, where.players, where.difficulty});
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    return result;
}

}  // namespace

Branch level_start(uint16_t level, uint16_t players, uint16_t difficulty) {
    Branch start;
    RunPlan plan;
    plan.to_start = true;
    plan.keep = &start;
    plan.frame_limit = std::numeric_limits<uint64_t>::max();
    run(DemoLevel{level, players, difficulty}, plan);
    return start;
}

namespace {

RunResult fly(const Branch& from, const Tuning& tuning, uint64_t frame_limit,
              const HumanLimits* human, Branch* stopped, bool watch) {
    Autopilot pilot(tuning);
    RunPlan plan;
    plan.from = &from;
    plan.pilot = &pilot;
    plan.human = human;
    plan.seed = tuning.seed;
    plan.watch = watch;
    plan.stopped = stopped;
    plan.frame_limit = frame_limit;
    return run(*from.demo.level_run, plan);
}

}  // namespace

RunResult fly_level(const Branch& from, const Tuning& tuning, uint64_t frame_limit,
                    const HumanLimits* human) {
    return fly(from, tuning, frame_limit, human, nullptr, false);
}

RunResult fly_on(const Branch& from, const Tuning& tuning, uint64_t frame_limit,
                 const HumanLimits* human, Branch* stopped) {
    return fly(from, tuning, frame_limit, human, stopped, true);
}

RunResult replay_from(const Branch& from, const Demo& demo, uint64_t frame_limit, Branch* keep,
                      PitTime keep_at) {
    RunPlan plan;
    plan.from = &from;
    plan.tail = &demo;
    plan.keep = keep;
    plan.keep_at = keep_at;
    plan.frame_limit = frame_limit;
    return run(*from.demo.level_run, plan);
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
    RunPlan plan;
    plan.frame_limit = frames;
    return run(DemoLevel{level, players, difficulty}, plan);
}

RunResult replay_demo(const Demo& demo, uint64_t frame_limit, Deadline deadline) {
    RunPlan plan;
    plan.playback = &demo;
    plan.frame_limit = frame_limit;
    plan.deadline = deadline;
    return run(*demo.level_run, plan);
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
