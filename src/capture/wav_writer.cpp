#include "capture/wav_writer.hpp"

#include <algorithm>
#include <array>

namespace zog {

namespace {

constexpr uint32_t kHeaderBytes = 44;

void put_le(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

std::array<uint8_t, kHeaderBytes> header(uint32_t sample_rate, uint64_t samples) {
    uint32_t data_bytes = uint32_t(samples * 2);
    std::array<uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                        'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                                        0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                                        0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    put_le(&h[4], kHeaderBytes - 8 + data_bytes, 4);
    put_le(&h[16], 16, 4);  // fmt chunk size
    put_le(&h[20], 1, 2);   // PCM
    put_le(&h[22], 1, 2);   // mono
    put_le(&h[24], sample_rate, 4);
    put_le(&h[28], sample_rate * 2, 4);  // bytes per second
    put_le(&h[32], 2, 2);                // bytes per frame
    put_le(&h[34], 16, 2);               // bits per sample
    put_le(&h[40], data_bytes, 4);
    return h;
}

}  // namespace

bool WavWriter::open(const std::string& path, uint32_t sample_rate) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) return false;
    samples_ = 0;
    sample_rate_ = sample_rate;
    auto h = header(sample_rate, 0);
    ok_ = std::fwrite(h.data(), 1, h.size(), file_) == h.size();
    return ok_;
}

bool WavWriter::append(const int16_t* samples, size_t n) {
    if (file_ == nullptr) return false;
    if (samples_ + n > kMaxSamples) {
        ok_ = false;
        return false;
    }
    std::array<uint8_t, 1024> bytes;
    for (size_t done = 0; done < n;) {
        size_t chunk = std::min(n - done, bytes.size() / 2);
        for (size_t i = 0; i < chunk; ++i) put_le(&bytes[2 * i], uint16_t(samples[done + i]), 2);
        if (std::fwrite(bytes.data(), 2, chunk, file_) != chunk) ok_ = false;
        done += chunk;
    }
    samples_ += n;
    return ok_;
}

bool WavWriter::close() {
    if (file_ == nullptr) return ok_;
    auto h = header(sample_rate_, samples_);
    bool ok = ok_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(h.data(), 1, h.size(), file_) == h.size();
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok_ = ok;
    return ok;
}

}  // namespace zog
