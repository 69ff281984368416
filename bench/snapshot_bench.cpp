// The machine as a value: taking a snapshot of the whole machine (PC, FM chip, program) on
// a level in play, and putting one back, with the bytes each copies; the rewind's ring, its
// cost per frame of play and the seconds of play it holds; a saved state's file written and
// read back (field by field, every field checked), and its size.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/display.hpp"
#include "game/frame_loop.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/play_states.hpp"
#include "program/program.hpp"
#include "program/snapshot.hpp"
#include "program/state_file.hpp"
#include "sound/sequencer.hpp"

namespace zog {
namespace {

// The built-in level 3 for two players, its music playing, 300 frames in.
struct LevelInPlay {
    Pc pc;
    FmCard card{pc};
    Program p{pc};

    LevelInPlay() {
        pc.attach_fm(&card);
        sound_init(pc, p.sound, kFmSynthesiser);
        pc.bios().set_video_mode(0x13);
        set_game_display(p.pc, p.display);
        p.game.player_count = 2;
        p.game.level_index = 2;
        p.game.lives = 3;
        p.game.fare_multiplier = 1;
        NoGameScreens none;
        set_up_level(p, none);
        play_music(pc, p.sound, p.content.level_music, 0, 165);
        p.screen = Screen::game;
        for (int frame = 0; frame < 300 && frame_wait(p); ++frame) frame_work(p);
    }
};

void BM_SnapshotTake(benchmark::State& state) {
    LevelInPlay level;
    auto snapshot = std::make_unique<Snapshot>();
    for (auto _ : state) {
        take_snapshot(level.p, &level.card, *snapshot);
        benchmark::DoNotOptimize(snapshot->pc.time.main);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof(Snapshot)));
    state.counters["snapshot_KiB"] = double(sizeof(Snapshot)) / 1024.0;
}
BENCHMARK(BM_SnapshotTake)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRestore(benchmark::State& state) {
    LevelInPlay level;
    auto snapshot = std::make_unique<Snapshot>();
    take_snapshot(level.p, &level.card, *snapshot);
    for (auto _ : state) {
        restore_snapshot(level.p, &level.card, *snapshot);
        benchmark::DoNotOptimize(level.p.game.score);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof(Snapshot)));
    state.counters["pc_KiB"] = double(sizeof(PcState)) / 1024.0;
    state.counters["fm_KiB"] = double(sizeof(FmCardState)) / 1024.0;
    state.counters["program_KiB"] = double(sizeof(ProgramState)) / 1024.0;
}
BENCHMARK(BM_SnapshotRestore)->Unit(benchmark::kMicrosecond);

// One frame top of play as the window sees it: every kRewindSpacing-th takes a snapshot into
// the ring, which wraps round its 64 MB.
void BM_RewindRingPerFrame(benchmark::State& state) {
    LevelInPlay level;
    PlayStates states(&level.card);
    for (auto _ : state) {
        states.frame_top(level.p);
        benchmark::DoNotOptimize(states.ring().size());
    }
    const SnapshotRing& ring = states.ring();
    state.counters["ring_MiB"] = double(ring.bytes()) / double(1 << 20);
    state.counters["snapshots"] = double(ring.capacity());
    state.counters["history_s"] =
        double(ring.capacity() * PlayStates::kRewindSpacing) / kFramesPerSecond;
}
BENCHMARK(BM_RewindRingPerFrame)->Unit(benchmark::kMicrosecond);

void BM_StateFileWrite(benchmark::State& state) {
    LevelInPlay level;
    auto snapshot = std::make_unique<Snapshot>();
    take_snapshot(level.p, &level.card, *snapshot);
    std::string error;
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> file =
            write_state_file(*snapshot, level.p.content, "bench", error);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    state.counters["file_KiB"] = double(size) / 1024.0;
}
BENCHMARK(BM_StateFileWrite)->Unit(benchmark::kMicrosecond);

void BM_StateFileRead(benchmark::State& state) {
    LevelInPlay level;
    auto snapshot = std::make_unique<Snapshot>();
    take_snapshot(level.p, &level.card, *snapshot);
    std::string error;
    const std::vector<uint8_t> file = write_state_file(*snapshot, level.p.content, "bench", error);
    for (auto _ : state) {
        error = read_state_file(file, level.p.content, "bench", *snapshot);
        benchmark::DoNotOptimize(snapshot->pc.time.main);
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_StateFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zog
