#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formats/ice_depacker.hpp"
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

// The size another compressor makes of `data`, or 0 where it is not installed.
double external_size(const std::vector<uint8_t>& data, const std::string& command) {
    const auto path = std::filesystem::temp_directory_path() / "zog-ice-bench.raw";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    FILE* pipe = popen((command + " < '" + path.string() + "' 2>/dev/null | wc -c").c_str(), "r");
    long size = 0;
    if (pipe) {
        if (std::fscanf(pipe, "%ld", &size) != 1) size = 0;
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return double(size);
}

// The packer's sizes beside gzip -9 and xz -9 on the same picture and map block.
void BM_IceRatioBesideGzipAndXz(benchmark::State& state) {
    const std::vector<uint8_t> data =
        state.range(0) == 0 ? zog::sample_picture(1) : zog::sample_tile_map(1);
    size_t packed = 0;
    for (auto _ : state) packed = zog::ice_pack(data).size();
    state.counters["raw"] = double(data.size());
    state.counters["ice"] = double(packed);
    state.counters["gzip-9"] = external_size(data, "gzip -9 -c");
    state.counters["xz-9"] = external_size(data, "xz -9 -c");
    state.SetLabel(state.range(0) == 0 ? "picture" : "map block");
}
BENCHMARK(BM_IceRatioBesideGzipAndXz)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
