// zog-musicc SOURCE OUT: compiles a song or an effect into its ADLX block.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "music_compiler.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zog-musicc SOURCE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> block;
    std::string error;
    if (!zog::musicc::compile_music(text.str(), argv[1], block, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    return out ? 0 : 1;
}
