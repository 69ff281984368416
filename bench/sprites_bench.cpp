// draw_sprite of a 32 x 22 picture (a triceratops' size), sprites per second.
#include <benchmark/benchmark.h>

#include <array>

#include "display/display.hpp"
#include "game/sprites.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {
namespace {

constexpr int16_t kSprite = 547;
constexpr int kWidth = 32, kHeight = 22;

void BM_DrawSprite(benchmark::State& state) {
    std::array<uint8_t, kSpriteDirectoryBytes> directory{};
    // A directory entry takes four bytes, with the width in byte 2 and the height in byte 3: for
    // sprite 547 these are bytes 2190 and 2191. The first two bytes of the entry stay zero.
    directory[size_t(kSprite) * 4 + 2] = kWidth;
    directory[size_t(kSprite) * 4 + 3] = kHeight;
    std::array<uint8_t, kWidth * kHeight> pixels;
    // Every seventh pixel is 0 and the others lie between 1 and 63.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 7 == 0 ? 0 : 1 + i % 63);
    Content content;
    content.sprite_directory = directory;
    content.sprite_banks[size_t(sprite_bank(kSprite))] = pixels;

    Pc pc;
    Program p(pc, content);
    pc.bios().set_video_mode(0x13);
    set_game_display(p.pc, p.display);
    // Drawn at y 90 with 22 rows, the picture covers rows 90 to 111, so 100 falls inside it.
    p.game.water_y = 100;  // the mixed case: the picture straddles the line
    int16_t x = 0;
    for (auto _ : state) {
        draw_sprite(p, kSprite, x, 90);
        // 288 is 320 - 32, so the right edge never passes column 319. As 7 and 288 share no
        // factor, x visits all 288 positions and so every alignment to the four planes.
        x = int16_t((x + 7) % 288);
    }
    state.counters["sprites/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawSprite);

}  // namespace
}  // namespace zog
