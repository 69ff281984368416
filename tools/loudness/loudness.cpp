/*
 * Measures mono samples with libebur128 and reads such samples from a WAV file. The measurement
 * feeds the meter block by block, keeps the highest short-term reading on the way, and asks for
 * the integrated loudness and the peak once all samples are in. The WAV reader accepts one fixed
 * header layout and sets its outputs only when that matches.
 */
#include "loudness.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zog {

namespace {

// libebur128 reports silence as minus infinity; this turns it into the floor, so the result stays
// a printable number.
double or_floor(double v, double floor) {
    return std::isfinite(v) ? std::max(v, floor) : floor;
}

// The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher ones.
uint32_t le32(const std::vector<char>& f, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(f[at + size_t(i)]);
    return v;
}

}  // namespace

Loudness measure_loudness(const int16_t* samples, size_t n, uint32_t rate) {
    Loudness out;
    // Also keeps the mean below from dividing by zero.
    if (n == 0) return out;
    ebur128_state* st =
        ebur128_init(1, rate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK);
    if (!st) return out;
    // Short-term loudness is read every 100 ms, as a meter's display updates.
    const size_t block = std::max<size_t>(1, rate / 10);
    double sum = 0;
    for (size_t at = 0; at < n; at += block) {
        const size_t k = std::min(block, n - at);
        ebur128_add_frames_short(st, samples + at, k);
        double s = 0;
        if (ebur128_loudness_shortterm(st, &s) == EBUR128_SUCCESS)
            out.short_term_max_lufs = std::max(out.short_term_max_lufs, or_floor(s, -70));
    }
    for (size_t i = 0; i < n; ++i) sum += samples[i];
    double integrated = 0, peak = 0;
    if (ebur128_loudness_global(st, &integrated) == EBUR128_SUCCESS)
        out.integrated_lufs = or_floor(integrated, -70);
    // The logarithm needs a peak above 0. The peak is linear, so 1.0 gives 0 dBFS and 0.5 about
    // -6.
    if (ebur128_true_peak(st, 0, &peak) == EBUR128_SUCCESS && peak > 0)
        out.true_peak_dbfs = 20 * std::log10(peak);
    out.dc = sum / double(n);
    ebur128_destroy(&st);
    return out;
}

bool read_mono_wav(const std::string& path, std::vector<int16_t>& samples, uint32_t& rate) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty and fails the size test.
    const std::vector<char> f{std::istreambuf_iterator<char>(in), {}};
    // RIFF, a 16-byte fmt chunk of PCM, one channel, 16 bits; then the data chunk.
    if (f.size() < 44 || std::memcmp(f.data(), "RIFF", 4) != 0 ||
        std::memcmp(f.data() + 8, "WAVEfmt ", 8) != 0 || le32(f, 16) != 16 ||
        (le32(f, 20) & 0xFFFF) != 1 || le32(f, 20) >> 16 != 1 || le32(f, 32) >> 16 != 16 ||
        std::memcmp(f.data() + 36, "data", 4) != 0)
        return false;
    rate = le32(f, 24);
    // The header may claim more data than the file holds, so the smaller count rules; an odd last
    // byte is dropped.
    const size_t bytes = std::min<size_t>(le32(f, 40), f.size() - 44);
    samples.resize(bytes / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            int16_t(uint16_t(uint8_t(f[44 + 2 * i])) | uint16_t(uint8_t(f[45 + 2 * i])) << 8);
    return true;
}

}  // namespace zog
