// zog-pictures [--sprites SET --palette FILE] N OUT.raw: paints opening picture N
// (1..4) as the 64768 bytes that the program unpacks (pixels, then the palette).
// zog-pictures [--sprites SET --palette FILE] --png N OUT.png: the same picture as
// a PNG, for the sheets. SET and FILE, the compiled sprite set and game palette,
// give the pictures the game's own figures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/files.hpp"
#include "palette_reduction.hpp"
#include "pictures.hpp"

namespace {

int usage() {
    std::fprintf(stderr, "usage: zog-pictures [--sprites SET --palette FILE] [--png] N OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, palette_path;
    bool png = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sprites" && i + 1 < argc)
            sprites_path = argv[++i];
        else if (a == "--palette" && i + 1 < argc)
            palette_path = argv[++i];
        else if (a == "--png")
            png = true;
        else if (a.rfind("--", 0) == 0)
            return usage();
        else
            rest.push_back(a);
    }
    if (rest.size() != 2 || sprites_path.empty() != palette_path.empty()) return usage();
    const int n = std::atoi(rest[0].c_str());
    const std::string& out_path = rest[1];
    if (n < 1 || n > int(zog::pictures::kPictures.size())) {
        std::fprintf(stderr, "zog-pictures: no picture %s\n", rest[0].c_str());
        return 2;
    }
    zog::pictures::GameArt art;
    if (!sprites_path.empty()) {
        const auto set = zog::tools::read_file(sprites_path);
        const auto palette = zog::tools::read_file(palette_path);
        std::string why;
        if (!set || !palette || !zog::pictures::read_game_art(*set, *palette, art, why)) {
            std::fprintf(stderr, "zog-pictures: %s, %s: cannot be read%s%s\n", sprites_path.c_str(),
                         palette_path.c_str(), why.empty() ? "" : ": ", why.c_str());
            return 1;
        }
    }
    const zog::pictures::PictureRecipe& recipe = zog::pictures::kPictures[size_t(n - 1)];
    const zog::pictures::IndexedPicture picture =
        zog::pictures::reduce_colours(recipe.paint(art), recipe.dither);
    if (png) {
        const std::vector<uint8_t> rgb = zog::pictures::picture_rgb(picture);
        if (zog::write_png(out_path, rgb.data(), zog::pictures::kWidth, zog::pictures::kHeight))
            return 0;
    } else {
        const std::vector<uint8_t> bytes = zog::pictures::picture_bytes(picture);
        if (zog::tools::write_file(out_path, bytes)) return 0;
    }
    std::fprintf(stderr, "zog-pictures: %s: cannot be written\n", out_path.c_str());
    return 1;
}
