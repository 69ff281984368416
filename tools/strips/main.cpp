// zog-strips: the animation strips of the figures, for `make sheets`.
//
//   zog-strips --sprites SET --palette FILE --output DIR [--scale N] LIST
//
// SET: the compiled sprite set; FILE: the game palette (768 bytes of 6-bit
// RGB); N: the magnification (3); LIST: the sequences to show
// (data/sprites/sequences.txt). Writes DIR/FIGURE.png for each figure (the
// name of a sequence up to its dot) and DIR/index.txt listing them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless/png_writer.hpp"
#include "strips/strip_sheet.hpp"

namespace {

bool read_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: zog-strips --sprites SET --palette FILE --output DIR [--scale N] LIST\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, palette_path, output, list_path;
    int scale = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--sprites" && has_value)
            sprites_path = argv[++i];
        else if (a == "--palette" && has_value)
            palette_path = argv[++i];
        else if (a == "--output" && has_value)
            output = argv[++i];
        else if (a == "--scale" && has_value)
            scale = std::atoi(argv[++i]);
        else if (a.rfind("--", 0) != 0)
            list_path = a;
        else
            return usage();
    }
    if (scale < 1 || scale > 16 || sprites_path.empty() || palette_path.empty() || output.empty() ||
        list_path.empty())
        return usage();
    std::vector<uint8_t> set_bytes, palette_bytes, list_bytes;
    if (!read_file(sprites_path, set_bytes)) return fail(sprites_path + ": cannot be read");
    if (!read_file(palette_path, palette_bytes)) return fail(palette_path + ": cannot be read");
    if (!read_file(list_path, list_bytes)) return fail(list_path + ": cannot be read");
    zog::levelc::SpriteSheet sprites;
    std::string why;
    if (!sprites.read(set_bytes, why)) return fail(sprites_path + ": error: " + why);
    zog::strips::Palette palette;
    if (!zog::spritec::palette_from_vga(palette_bytes, palette))
        return fail(palette_path + ": error: not a palette of 768 bytes of 6-bit RGB");
    zog::strips::StripList list;
    const std::string text(list_bytes.begin(), list_bytes.end());
    if (!zog::strips::parse_strip_list(text, list, why)) return fail(list_path + ":" + why);
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    std::string index;
    for (const zog::strips::FigureStrips& f : zog::strips::split_by_figure(list)) {
        const zog::strips::StripSheet sheet =
            zog::strips::draw_strip_sheet(f.list, sprites, palette, scale);
        const std::string png = output + "/" + f.figure + ".png";
        if (!zog::write_png(png, sheet.rgb.data(), sheet.width, sheet.height))
            return fail(png + ": error: cannot be written");
        index += f.figure + ".png " + std::to_string(sheet.width) + " x " +
                 std::to_string(sheet.height) + "\n";
    }
    std::ofstream out(output + "/index.txt", std::ios::binary);
    out << index;
    if (!out) return fail(output + "/index.txt: error: cannot be written");
    return 0;
}
