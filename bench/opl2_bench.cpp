// The OPL2's cost: samples per second with all nine channels sounding, and the share of one
// core that playing them in real time takes.
#include <benchmark/benchmark.h>

#include <array>

#include "pc/opl2.hpp"

namespace {

void BM_Opl2NineChannels(benchmark::State& state) {
    zog::Opl2 chip;
    chip.write(0x01, 0x20);
    chip.write(0xBD, 0xC0);
    constexpr std::array<uint8_t, 9> kOffsets = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                 0x0A, 0x10, 0x11, 0x12};
    for (uint8_t ch = 0; ch < 9; ++ch) {
        uint8_t op = kOffsets[ch];
        // A sustained FM voice with feedback, vibrato and tremolo on both operators.
        chip.write(uint8_t(0x20 + op), 0xE1);
        chip.write(uint8_t(0x23 + op), 0xE2);
        chip.write(uint8_t(0x40 + op), 0x50);
        chip.write(uint8_t(0x43 + op), 0x40);
        chip.write(uint8_t(0x60 + op), 0xF4);
        chip.write(uint8_t(0x63 + op), 0xF2);
        chip.write(uint8_t(0x80 + op), 0x34);
        chip.write(uint8_t(0x83 + op), 0x24);
        chip.write(uint8_t(0xE0 + op), ch % 4);
        chip.write(uint8_t(0xC0 + ch), uint8_t(0x0A | (ch & 1)));
        chip.write(uint8_t(0xA0 + ch), uint8_t(0x44 + 23 * ch));
        chip.write(uint8_t(0xB0 + ch), uint8_t(0x32 - 4 * (ch % 3)));
    }
    std::array<int16_t, 1024> buffer;
    for (auto _ : state) {
        chip.generate(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    double samples = double(state.iterations()) * double(buffer.size());
    state.SetItemsProcessed(int64_t(samples));
    // Seconds of computing per second of sound.
    state.counters["core_share"] =
        benchmark::Counter(samples / zog::Opl2::kSampleRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Opl2NineChannels);

}  // namespace
