#pragma once
// The samples of a mono 16-bit WAV file as zog writes it (a 44-byte header), and their
// loudness over a stretch of time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zog {

inline constexpr double kWavRate = 49716;  // the chip's sample rate, the WAV's

inline std::vector<int16_t> read_wav_samples(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> f{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> s;
    if (f.size() < 44 || std::string(f.begin() + 36, f.begin() + 40) != "data") return s;
    for (size_t at = 44; at + 1 < f.size(); at += 2)
        s.push_back(int16_t(uint16_t(uint8_t(f[at])) | uint16_t(uint8_t(f[at + 1])) << 8));
    return s;
}

// Root mean square of the samples from `from` to `to` seconds.
inline double rms(const std::vector<int16_t>& s, double from, double to) {
    const size_t a = std::min(s.size(), size_t(from * kWavRate));
    const size_t b = std::min(s.size(), size_t(to * kWavRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

}  // namespace zog
