#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "display/ice_depacker.hpp"
#include "ice_pack.hpp"
#include "sample_content.hpp"

namespace {

// Unpacking a full-screen picture with its palette, as the opening screens do.
void BM_IceUnpackPicture(benchmark::State& state) {
    const std::vector<uint8_t> block = zog::ice_pack(zog::sample_picture(1));
    const auto buffer = std::make_unique<zog::PictureBuffer>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zog::ice_unpack(block, *buffer));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * zog::kPictureBufferSize);
    state.counters["packed_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_IceUnpackPicture);

// The packer's time for one picture, which the build pays per picture.
void BM_IcePackPicture(benchmark::State& state) {
    const std::vector<uint8_t> picture = zog::sample_picture(1);
    size_t packed = 0;
    for (auto _ : state) packed = zog::ice_pack(picture).size();
    state.counters["packed_bytes"] = static_cast<double>(packed);
}
BENCHMARK(BM_IcePackPicture)->Unit(benchmark::kMillisecond);

}  // namespace
