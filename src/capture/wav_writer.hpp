#pragma once
// A mono 16-bit PCM WAV file written as it goes: samples are appended, and the header's
// sizes are patched in when the file is closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "pc/sample_sink.hpp"

namespace zog {

class WavWriter : public SampleSink {
  public:
    // The RIFF size fields hold 32 bits.
    static constexpr uint64_t kMaxSamples = (0xFFFFFFFFull - 44) / 2;

    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() override { close(); }

    // Creates (or truncates) the file and writes a header for no samples yet.
    bool open(const std::string& path, uint32_t sample_rate);
    bool append(const int16_t* samples, size_t n);
    // As a sink: a failed write shows at close().
    void samples(const int16_t* data, size_t n) override { append(data, n); }
    // Patches the sizes and closes; true when every write since open() succeeded.
    bool close();

    bool is_open() const { return file_ != nullptr; }
    uint64_t samples_written() const { return samples_; }

  private:
    std::FILE* file_ = nullptr;
    uint64_t samples_ = 0;
    uint32_t sample_rate_ = 0;
    bool ok_ = false;
};

}  // namespace zog
