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

bool number(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0 && out <= 3600;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    zog::BlockRender r;
    std::string over;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        double v = 0;
        if (args[i] == "--heard") {
            r.heard = true;
        } else if (args[i] == "--effect" && i + 1 < args.size() && number(args[i + 1], v)) {
            r.effect = true;
            r.repeats = uint16_t(v);
            ++i;
        } else if (args[i] == "--volume" && i + 1 < args.size() && number(args[i + 1], v) &&
                   v <= 255) {
            r.effect_volume = uint16_t(v);
            ++i;
        } else if (args[i] == "--over" && i + 1 < args.size()) {
            over = args[++i];
        } else if (args[i] == "--at" && i + 1 < args.size() && number(args[i + 1], v)) {
            r.effect_start = v;
            ++i;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.size() != 3 || !number(rest[1], r.seconds) || (!over.empty() && !r.effect))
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
