/*
 * Streams 16-bit mono samples to a WAV file whose length is unknown until the end. open writes a
 * header for zero samples, append adds data and counts it in samples_, and close rewinds to write
 * the header again with the final sizes. ok_ carries a failed write through to the result of
 * close.
 */
#include "capture/wav_writer.hpp"

#include <algorithm>
#include <array>

#include "formats/byte_order.hpp"

namespace zog {

namespace {

constexpr uint32_t kHeaderBytes = 44;

// 1000 samples give data_bytes 2000 and a RIFF size of 2036, which leaves out the first 8 bytes.
// The sizes fit 32 bits as long as samples stays within kMaxSamples.
std::array<uint8_t, kHeaderBytes> header(uint32_t sample_rate, uint64_t samples) {
    uint32_t data_bytes = uint32_t(samples * 2);
    std::array<uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                        'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                                        0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                                        0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    set_le32(h, 4, kHeaderBytes - 8 + data_bytes);
    set_le32(h, 16, 16);  // fmt chunk size
    set_le16(h, 20, 1);   // PCM
    set_le16(h, 22, 1);   // mono
    set_le32(h, 24, sample_rate);
    set_le32(h, 28, sample_rate * 2);  // bytes per second
    set_le16(h, 32, 2);                // bytes per frame
    set_le16(h, 34, 16);               // bits per sample
    set_le32(h, 40, data_bytes);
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
    // A block that would pass the limit is refused whole, and close then reports failure.
    if (samples_ + n > kMaxSamples) {
        ok_ = false;
        return false;
    }
    std::array<uint8_t, 1024> bytes;
    for (size_t done = 0; done < n;) {
        // 1200 samples go out as 512, 512 and 176.
        size_t chunk = std::min(n - done, bytes.size() / 2);
        for (size_t i = 0; i < chunk; ++i) set_le16(bytes, 2 * i, uint16_t(samples[done + i]));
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
    // fclose stands first so that the handle is released even after an earlier failure.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok_ = ok;
    return ok;
}

}  // namespace zog
