// The OPL2's cost: samples per second with all nine channels sounding, the share of one core
// that playing them in real time takes, and the same for two register logs of music: one
// with every voice busy, one whose voices rest most of the time.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "oplrender/opl2_log.hpp"
#include "pc/opl2.hpp"

namespace {

constexpr std::array<uint8_t, 9> kOffsets = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

// Seconds of computing per second of sound.
void count_samples(benchmark::State& state, double samples_per_iteration) {
    double samples = double(state.iterations()) * samples_per_iteration;
    state.SetItemsProcessed(int64_t(samples));
    state.counters["core_share"] =
        benchmark::Counter(samples / zog::Opl2::kSampleRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Opl2NineChannels(benchmark::State& state) {
    zog::Opl2 chip;
    chip.write(0x01, 0x20);
    chip.write(0xBD, 0xC0);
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
    count_samples(state, double(buffer.size()));
}
BENCHMARK(BM_Opl2NineChannels);

// Nine voices of music in the log format, eight steps a second: in the busy log every voice
// strikes a new note every two to four steps; in the resting one each voice plays one short
// note every ten seconds, so that most of the time every key is off and every voice silent.
std::string music_log(bool busy, int seconds) {
    std::string text;
    auto put = [&text](const char* format, unsigned a, unsigned b) {
        std::array<char, 24> line;
        std::snprintf(line.data(), line.size(), format, a, b);
        text += line.data();
    };
    put("W %02X %02X\n", 0x01, 0x20);
    put("W %02X %02X\n", 0xBD, 0xC0);
    for (unsigned ch = 0; ch < 9; ++ch) {
        unsigned op = kOffsets[ch];
        // Tremolo, vibrato, both envelope types, key scaling, every waveform and feedback.
        put("W %02X %02X\n", 0x20 + op, (ch * 0x50 + 0x01 + ch % 3) & 0xFF);
        put("W %02X %02X\n", 0x23 + op, ((ch * 0x30) & 0xF0) | 0x01);
        put("W %02X %02X\n", 0x40 + op, ((ch % 4) << 6) | (0x10 + ch * 3));
        put("W %02X %02X\n", 0x43 + op, ((3 - ch % 4) << 6) | ch);
        put("W %02X %02X\n", 0x60 + op, 0xB2 + (ch % 3) * 0x10 - 0x20 * (ch % 2));
        put("W %02X %02X\n", 0x63 + op, 0xC3 + (ch % 4));
        put("W %02X %02X\n", 0x80 + op, 0x18 + (ch % 5) * 0x20 + ch % 3);
        put("W %02X %02X\n", 0x83 + op, 0x17 + (ch % 3) * 0x20 + ch % 4);
        put("W %02X %02X\n", 0xE0 + op, ch % 4);
        put("W %02X %02X\n", 0xE3 + op, (ch + 1) % 4);
        put("W %02X %02X\n", 0xC0 + ch, (ch % 8) << 1 | (ch % 3 == 0 ? 1 : 0));
    }
    constexpr unsigned kStep = zog::Opl2::kSampleRate / 8;
    uint32_t random = 12345;
    std::array<unsigned, 9> left{};
    for (int step = 0; step < seconds * 8; ++step) {
        for (unsigned ch = 0; ch < 9; ++ch) {
            random = random * 1103515245u + 12345u;
            unsigned fnum = 0x158 + (random >> 16) % 0x180;
            unsigned block = 2 + (random >> 26) % 4;
            bool strike = busy ? left[ch] == 0 : step % 80 == int(ch) * 8;
            if (left[ch] > 0 && --left[ch] == 0) put("W %02X %02X\n", 0xB0 + ch, 0);
            if (!strike) continue;
            left[ch] = busy ? 2 + (random >> 12) % 3 : 2;
            put("W %02X %02X\n", 0xB0 + ch, 0);
            put("W %02X %02X\n", 0xA0 + ch, fnum & 0xFF);
            put("W %02X %02X\n", 0xB0 + ch, 0x20 | block << 2 | fnum >> 8);
        }
        put("S %u%c", kStep, '\n');
    }
    return text;
}

void play_music_log(benchmark::State& state, bool busy) {
    std::istringstream in(music_log(busy, int(state.range(0))));
    const zog::Opl2LogParse parse = zog::parse_opl2_log(in);
    if (!parse.ok()) {
        state.SkipWithError(parse.error.c_str());
        return;
    }
    uint64_t checksum = 0;
    for (auto _ : state) {
        zog::Opl2 chip;
        checksum = 0;
        zog::play_opl2_log(parse.log, chip, [&checksum](const int16_t* s, size_t n) {
            for (size_t i = 0; i < n; ++i) checksum = checksum * 31 + uint16_t(s[i]);
        });
    }
    count_samples(state, double(parse.log.total_samples));
    // Renders compare bit for bit across builds through this sum of the output.
    state.counters["checksum_mod_1e6"] = double(checksum % 1000000);
}

void BM_Opl2BusyLog(benchmark::State& state) {
    play_music_log(state, true);
}
BENCHMARK(BM_Opl2BusyLog)->Arg(60)->ArgName("seconds")->Unit(benchmark::kMillisecond);

void BM_Opl2RestingLog(benchmark::State& state) {
    play_music_log(state, false);
}
BENCHMARK(BM_Opl2RestingLog)->Arg(60)->ArgName("seconds")->Unit(benchmark::kMillisecond);

}  // namespace
