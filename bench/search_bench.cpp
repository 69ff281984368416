// The solver's search: one try at a later part of a level (the third, on level 3 for
// one player at medium), replayed from the level's start as every try was before, or
// taken up from a snapshot of where the part before stopped. Tries per second in
// `tries/s`.
#include <benchmark/benchmark.h>

#include "programs/solver/level_run.hpp"

namespace zog {
namespace {

constexpr uint64_t kLimit = 20000;
constexpr int kPart = 3;

struct Parts {
    Branch before;  // where the part before stopped
    Demo through;   // the input up to the end of the part
    uint64_t frames = 0;
};

const Parts& parts() {
    static const Parts p = [] {
        Parts out;
        Branch at = level_start(3, 1, 1);
        for (int part = 1; part <= kPart; ++part) {
            Branch next;
            const RunResult r = fly_on(at, Tuning{}, kLimit, nullptr, &next);
            if (!r.checkpoint) break;
            out.before = at;
            out.through = cut(r.demo, r.demo.end);
            out.frames = r.frames;
            at = std::move(next);
        }
        return out;
    }();
    return p;
}

void count_tries(benchmark::State& state) {
    state.counters["tries/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_of_play"] = double(parts().frames);
}

void BM_PartTryFromStart(benchmark::State& state) {
    const Parts& p = parts();
    for (auto _ : state) benchmark::DoNotOptimize(replay_demo(p.through, p.frames).progress);
    count_tries(state);
}
BENCHMARK(BM_PartTryFromStart)->Unit(benchmark::kMillisecond);

void BM_PartTryFromSnapshot(benchmark::State& state) {
    const Parts& p = parts();
    for (auto _ : state)
        benchmark::DoNotOptimize(replay_from(p.before, p.through, p.frames).progress);
    count_tries(state);
}
BENCHMARK(BM_PartTryFromSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zog
