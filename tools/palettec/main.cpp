// zog-palettec SOURCE OUT: compiles the game palette into its 768-byte block.
// zog-palettec --surface SOURCE OUT: compiles the water surface's three rows.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "palette_compiler.hpp"
#include "water_surface.hpp"

int main(int argc, char** argv) {
    const bool surface = argc == 4 && std::strcmp(argv[1], "--surface") == 0;
    if (argc != 3 && !surface) {
        std::fprintf(stderr, "usage: zog-palettec [--surface] SOURCE OUT\n");
        return 2;
    }
    const char* source = argv[argc - 2];
    const char* target = argv[argc - 1];
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", source);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    zog::palettec::PaletteBlock palette;
    zog::palettec::SurfaceRows rows;
    const bool ok = surface ? zog::palettec::compile_water_surface(text.str(), source, rows, error)
                            : zog::palettec::compile_palette(text.str(), source, palette, error);
    if (!ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ofstream out(target, std::ios::binary);
    const auto* bytes = surface ? rows.data() : palette.data();
    out.write(reinterpret_cast<const char*>(bytes),
              std::streamsize(surface ? rows.size() : palette.size()));
    return out ? 0 : 1;
}
