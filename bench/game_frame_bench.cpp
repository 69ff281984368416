// One game frame on a built-in level: everything of the frame but its retrace
// wait, with the craft in flight, and its share of the 14.3 ms between two
// display refreshes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "display/display.hpp"
#include "formats/level_set.hpp"
#include "game/frame_loop.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {
namespace {

constexpr double kFrameSeconds = 1.0 / 70.0;

// Keeps the craft flying between rows 40 and 100, drifting across the field.
void steer(Program& p, int64_t frame) {
    GameState& g = p.game;
    for (int player = 0; player < g.player_count; ++player) {
        g.input(Control::up, player) = g.crafts.craft_py[size_t(player)] > 70 ? -1 : 0;
        const bool right = (frame / 200) % 2 == 0;
        g.input(Control::right, player) = right ? -1 : 0;
        g.input(Control::left, player) = right ? 0 : -1;
    }
    g.energy = energy_full;
    if (g.fade_step < 0) g.fade_step = 2, g.fade_level = 258;  // a crash does not end the run
}

// Argument: the level (from 0) of the one-player order, and the player count.
void BM_GameFrame(benchmark::State& state) {
    const uint16_t level = uint16_t(state.range(0));
    const uint16_t players = uint16_t(state.range(1));
    if (LevelSet(builtin_content().level_set).order_length(players - 1) <= level) {
        state.SkipWithError("the built-in level set has no such level");
        return;
    }
    Pc pc;
    Program p(pc);
    pc.bios().set_video_mode(0x13);
    set_game_display(p.pc, p.display);
    p.game.player_count = players;
    p.game.level_index = level;
    p.game.lives = 3;
    p.game.fare_multiplier = 1;
    NoGameScreens none;
    set_up_level(p, none);
    int64_t frame = 0;
    for (; frame < 200; ++frame) {
        steer(p, frame);
        frame_wait(p);
        frame_work(p);
    }
    double total = 0;
    for (auto _ : state) {
        steer(p, frame++);
        frame_wait(p);
        const auto t0 = std::chrono::steady_clock::now();
        frame_work(p);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
    }
    const double mean = total / double(state.iterations());
    state.counters["frame_us"] = mean * 1e6;
    state.counters["share_of_14.3ms_%"] = 100.0 * mean / kFrameSeconds;
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->ArgNames({"level", "players"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zog
