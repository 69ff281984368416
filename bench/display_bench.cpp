// Scan-out of one frame, and display frames per second on the headless host.
#include <benchmark/benchmark.h>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {
namespace {

void BM_ScanOutToRgb(benchmark::State& state) {
    Vga vga;
    vga.set_mode_13(true);
    // Each byte is i * 7 + p cut to eight bits, so the four planes differ by one at the same
    // address and the frame is not one flat colour.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 65536; ++i) vga.plane(p, uint16_t(i)) = uint8_t(i * 7 + p);
    IndexedFrame indexed;
    RgbFrame rgb;
    for (auto _ : state) {
        vga.scan_out(indexed);
        vga.to_rgb(indexed, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanOutToRgb);

// A game-like frame: a retrace wait, a few page copies, a flip.
void BM_HeadlessFrames(benchmark::State& state) {
    Pc pc;
    Program p(pc);
    pc.bios().set_video_mode(0x13);
    set_game_display(p.pc, p.display);
    for (auto _ : state) {
        // flip_pages also polls the retrace bit: if the copies end within the retrace, it waits
        // out the rest before it sets the new start address.
        wait_retrace(p.pc);
        // x runs from 0 to 264 in steps of 24 with a width of 32, so neighbours overlap by 8
        // pixels and the last ends at 296, inside the 320-pixel row.
        for (int16_t i = 0; i < 12; ++i) restore_rect(p.pc, p.display, int16_t(i * 24), 40, 32, 24);
        flip_pages(p.pc, p.display);
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames);

void BM_FadeStep(benchmark::State& state) {
    Pc pc;
    Program p(pc);
    pc.bios().set_video_mode(0x13);
    p.palette.source_palette.fill(40);
    uint16_t level = 0;
    for (auto _ : state) {
        set_faded_palette(p.pc, p.palette, level);
        // The level runs 0, 4, ... 256 and then returns to 0, as 260 % 260 is 0: a cycle of 65
        // levels.
        level = uint16_t((level + 4) % 260);
    }
}
BENCHMARK(BM_FadeStep);

}  // namespace
}  // namespace zog
