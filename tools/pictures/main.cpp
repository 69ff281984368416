// zog-pictures N OUT.raw: paints opening picture N (1..4) as the 64768 bytes that
// the program unpacks (pixels, then the palette).
// zog-pictures --png N OUT.png: the same picture as a PNG, for the sheets.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/files.hpp"
#include "host/headless/png_writer.hpp"
#include "palette_reduction.hpp"
#include "pictures.hpp"

int main(int argc, char** argv) {
    const bool png = argc == 4 && std::strcmp(argv[1], "--png") == 0;
    if (argc != 3 && !png) {
        std::fprintf(stderr, "usage: zog-pictures [--png] N OUT\n");
        return 2;
    }
    const int n = std::atoi(argv[argc - 2]);
    const std::string out_path = argv[argc - 1];
    if (n < 1 || n > int(zog::pictures::kPictures.size())) {
        std::fprintf(stderr, "zog-pictures: no picture %s\n", argv[argc - 2]);
        return 2;
    }
    const zog::pictures::PictureRecipe& recipe = zog::pictures::kPictures[size_t(n - 1)];
    const zog::pictures::IndexedPicture picture =
        zog::pictures::reduce_colours(recipe.paint(), recipe.dither);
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
