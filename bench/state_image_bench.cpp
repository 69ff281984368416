// The saved-state image around a payload the size of a whole-machine snapshot: writing it
// (framing and checksum) and reading it back (every check a load makes before the chunks).
#include <benchmark/benchmark.h>

#include <variant>
#include <vector>

#include "formats/state_image.hpp"
#include "program/snapshot.hpp"

namespace zog {
namespace {

constexpr uint64_t kContent = 1;

std::vector<uint8_t> snapshot_sized(uint8_t fill) {
    return std::vector<uint8_t>(sizeof(Snapshot), fill);
}

void BM_StateImageWrite(benchmark::State& state) {
    const std::vector<uint8_t> payload = snapshot_sized(0x3c);
    const StateChunk chunks[] = {{{'M', 'A', 'C', 'H'}, payload}};
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> image = write_state_image({"0", kContent, 1}, chunks);
        size = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    state.counters["image_KiB"] = double(size) / 1024.0;
}
BENCHMARK(BM_StateImageWrite)->Unit(benchmark::kMicrosecond);

void BM_StateImageRead(benchmark::State& state) {
    const std::vector<uint8_t> payload = snapshot_sized(0x3c);
    const StateChunk chunks[] = {{{'M', 'A', 'C', 'H'}, payload}};
    const std::vector<uint8_t> image = write_state_image({"0", kContent, 1}, chunks);
    for (auto _ : state) {
        const auto read = read_state_image(image, "0", kContent);
        if (!std::holds_alternative<StateImage>(read)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(&read);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_StateImageRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zog
