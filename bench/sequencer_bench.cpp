// The sequencer's cost in the timer interrupt: one tick of a nine-voice song, as the
// headless host runs it (the interrupt, the timer service, the batch and its chip writes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "music_compiler.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "sound/sequencer.hpp"

namespace {

constexpr uint32_t kTempo = 1549;

// Nine voices; `notes` per beat on each of them.
std::vector<uint8_t> nine_voice_song(int notes_per_beat) {
    std::string text = "tempo " + std::to_string(kTempo) +
                       "\ninstrument organ  21 1A F2 57 00  21 00 F2 57 00  0A\npattern p\n";
    static const char* const kNotes[9] = {"C2", "G2", "C3", "E3", "G3", "C4", "E4", "G4", "C5"};
    for (int v = 0; v < 9; ++v) {
        text += "  " + std::to_string(v) + ": @organ v200";
        for (int i = 0; i < 4 * notes_per_beat; ++i)
            text += std::string(" ") + kNotes[(v + i) % 9] +
                    (i == 0 ? " 1/" + std::to_string(notes_per_beat) : "");
        text += "\n";
    }
    text += "end\nplay p\n";
    std::vector<uint8_t> block;
    zog::tools::Diagnostics out("zog-musicc");
    if (!zog::musicc::compile_music(text, "bench", block, out)) std::abort();
    return block;
}

void run_ticks(benchmark::State& state, int notes_per_beat) {
    using namespace zog;
    const std::vector<uint8_t> song = nine_voice_song(notes_per_beat);
    Pc pc;
    Program p(pc);
    FmCard card(pc);
    pc.attach_fm(&card);
    sound_init(p.pc, p.sound, kFmSynthesiser);
    play_music(p.pc, p.sound, song, 0, 165);
    pc.advance(kTempo * 10);
    for (auto _ : state) pc.advance(kTempo);
    state.SetItemsProcessed(int64_t(state.iterations()));
    // Share of one core that the ticks of one second of music take.
    state.counters["core_share"] =
        benchmark::Counter(double(state.iterations()) * kTempo / kPitHz,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A note on every voice every beat: a batch of nine key-offs and nine notes every 105 ticks.
void BM_SequencerTickNineVoiceSong(benchmark::State& state) {
    run_ticks(state, 1);
}
BENCHMARK(BM_SequencerTickNineVoiceSong);

// Notes of one tick: every tick is the largest batch, nine key-offs and nine notes.
void BM_SequencerTickLargestBatch(benchmark::State& state) {
    run_ticks(state, 105);
}
BENCHMARK(BM_SequencerTickLargestBatch);

}  // namespace
