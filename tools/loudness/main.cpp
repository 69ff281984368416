// zog-loudness FILE.wav [FROM TO]: the loudness of a capture, or of the stretch from FROM to
// TO seconds, on one line: integrated and loudest short-term loudness, true peak, DC.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "loudness.hpp"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: zog-loudness FILE.wav [FROM TO]\n");
        return 2;
    }
    std::vector<int16_t> s;
    uint32_t rate = 0;
    if (!zog::read_mono_wav(argv[1], s, rate) || rate == 0) {
        std::fprintf(stderr, "zog-loudness: %s is no mono 16-bit WAV file\n", argv[1]);
        return 1;
    }
    size_t from = 0, to = s.size();
    if (argc == 4) {
        from = std::min(s.size(), size_t(std::max(0.0, std::stod(argv[2])) * rate));
        to = std::clamp(size_t(std::max(0.0, std::stod(argv[3])) * rate), from, s.size());
    }
    const zog::Loudness l = zog::measure_loudness(s.data() + from, to - from, rate);
    std::printf("integrated %.1f LUFS, short-term max %.1f LUFS, true peak %.1f dBFS, dc %.1f\n",
                l.integrated_lufs, l.short_term_max_lufs, l.true_peak_dbfs, l.dc);
    return 0;
}
