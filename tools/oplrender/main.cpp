// zog-oplrender [--instant] OUT.wav: drives the OPL2 alone from a register log on standard
// input and writes what it plays as a mono 16-bit WAV at the chip's rate, exactly as long as
// the sum of the log's "S" lines. The writes reach the chip as over a card's bus, each
// taking its time (--instant: each at once, at its place). A malformed line writes nothing
// and exits with status 2.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "capture/wav_writer.hpp"
#include "oplrender/opl2_log.hpp"
#include "pc/opl2.hpp"

int main(int argc, char** argv) {
    const bool instant = argc == 3 && std::strcmp(argv[1], "--instant") == 0;
    if (argc != 2 && !instant) {
        std::fprintf(stderr, "usage: zog-oplrender [--instant] OUT.wav < LOG\n");
        return 2;
    }
    const char* out = argv[argc - 1];
    zog::Opl2LogParse parse = zog::parse_opl2_log(std::cin);
    if (!parse.ok()) {
        std::fprintf(stderr, "zog-oplrender: %s\n", parse.error.c_str());
        return 2;
    }
    if (parse.log.total_samples > zog::WavWriter::kMaxSamples) {
        std::fprintf(stderr, "zog-oplrender: %llu samples do not fit a WAV file\n",
                     static_cast<unsigned long long>(parse.log.total_samples));
        return 2;
    }
    zog::WavWriter wav;
    if (!wav.open(out, zog::Opl2::kSampleRate)) {
        std::fprintf(stderr, "zog-oplrender: cannot create %s\n", out);
        return 1;
    }
    zog::Opl2 chip;
    zog::play_opl2_log(
        parse.log, chip, [&wav](const int16_t* samples, size_t n) { wav.append(samples, n); },
        instant ? zog::Opl2Bus{} : zog::kCardBus);
    if (!wav.close()) {
        std::fprintf(stderr, "zog-oplrender: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
