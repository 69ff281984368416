// zog-listen [--heard] [--effect REPEATS [--volume V] [--over SONG --at SECONDS]] BLOCK
// SECONDS OUT.wav: plays an ADLX block file through the game's sound code and writes SECONDS
// of what the chip sounds, or with --heard what a player hears (the output stage at the
// default volume). Without --effect the block plays as music, looping; with it, as an effect at
// volume V (255 unless given; REPEATS 0 loops), over SONG from --at seconds on when one is
// given.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/arguments.hpp"
#include "programs/listen/block_render.hpp"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: zog-listen [--heard] [--effect REPEATS [--volume V] [--over SONG --at "
                 "SECONDS]] BLOCK SECONDS OUT.wav\n");
    return 2;
}

bool read_block(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return bool(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
    zog::BlockRender r;
    std::string over;
    std::vector<std::string> rest;
    double repeats = -1, volume = r.effect_volume;
    const std::string fault = zog::read_arguments(argc, argv,
                                                  {.flags = {{"--heard", &r.heard}},
                                                   .texts = {{"--over", &over}},
                                                   .numbers = {{"--effect", &repeats, 0, 3600},
                                                               {"--volume", &volume, 0, 255},
                                                               {"--at", &r.effect_start, 0, 3600}},
                                                   .operands = &rest});
    r.effect = repeats >= 0;
    if (r.effect) r.repeats = uint16_t(repeats);
    r.effect_volume = uint16_t(volume);
    if (!fault.empty() || rest.size() != 3 || !zog::read_number(rest[1], 0, 3600, r.seconds) ||
        (!over.empty() && !r.effect))
        return usage();
    std::vector<uint8_t> block, song;
    if (!read_block(rest[0], block) || block.empty()) {
        std::fprintf(stderr, "zog-listen: %s cannot be read\n", rest[0].c_str());
        return 1;
    }
    if (!over.empty() && (!read_block(over, song) || song.empty())) {
        std::fprintf(stderr, "zog-listen: %s cannot be read\n", over.c_str());
        return 1;
    }
    r.block = block;
    r.music_under = song;
    if (const std::string why = zog::render_block(r, rest[2]); !why.empty()) {
        std::fprintf(stderr, "zog-listen: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
