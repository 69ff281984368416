#pragma once
// Loudness as a listener's meter shows it (ITU-R BS.1770 / EBU R 128, by libebur128) of
// mono 16-bit samples: the integrated loudness, the loudest short-term (3 s) window, the
// true peak (4x oversampled) and the DC offset.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zog {

struct Loudness {
    double integrated_lufs = -70;  // -70 and below: silence, as the gate sees it
    double short_term_max_lufs = -70;
    double true_peak_dbfs = -200;
    double dc = 0;  // the mean, in sample units
};

Loudness measure_loudness(const int16_t* samples, size_t n, uint32_t rate);

// The samples of a mono 16-bit PCM WAV file and its rate; false when it is not one.
bool read_mono_wav(const std::string& path, std::vector<int16_t>& samples, uint32_t& rate);

}  // namespace zog
