// zog-strips: the animation strips of the figures, for `make sheets`.
//
//   zog-strips --sprites SET --palette FILE --output PNG [--scale N] LIST
//
// SET: the compiled sprite set; FILE: the game palette (768 bytes of 6-bit
// RGB); N: the magnification (3); LIST: the sequences to show
// (data/sprites/sequences.txt).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/arguments.hpp"
#include "common/files.hpp"
#include "common/text_reader.hpp"
#include "host/headless/png_writer.hpp"
#include "strips/strip_sheet.hpp"

namespace {

using zog::tools::Diagnostics;

int usage() {
    std::fprintf(stderr,
                 "usage: zog-strips --sprites SET --palette FILE --output PNG [--scale N] LIST\n");
    return 2;
}

// The sheet of the strips in LIST, or nothing with the faults in `diagnostics`.
std::optional<zog::strips::StripSheet> strip_sheet(const std::string& sprites_path,
                                                   const std::string& palette_path,
                                                   const std::string& list_path, int scale,
                                                   Diagnostics& diagnostics) {
    const auto set_bytes = zog::tools::read_file(sprites_path);
    const auto palette_bytes = zog::tools::read_file(palette_path);
    const auto list_text = zog::tools::read_text(list_path);
    if (!set_bytes) diagnostics.error({sprites_path, 0}, "cannot be read");
    if (!palette_bytes) diagnostics.error({palette_path, 0}, "cannot be read");
    if (!list_text) diagnostics.error({list_path, 0}, "cannot be read");
    if (diagnostics.has_errors()) return std::nullopt;
    zog::levelc::SpriteSheet sprites;
    std::string why;
    if (!sprites.read(*set_bytes, why)) diagnostics.error({sprites_path, 0}, why);
    zog::strips::Palette palette;
    if (!zog::palette_from_vga(*palette_bytes, palette))
        diagnostics.error({palette_path, 0}, "not a palette of 768 bytes of 6-bit RGB");
    zog::strips::StripList list;
    zog::strips::parse_strip_list(list_path, *list_text, list, diagnostics);
    if (diagnostics.has_errors()) return std::nullopt;
    return zog::strips::draw_strip_sheet(list, sprites, palette, scale);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, palette_path, output, scale_text = "3";
    std::vector<std::string> lists;
    if (!zog::tools::read_arguments(argc, argv,
                                    {{"--sprites", &sprites_path},
                                     {"--palette", &palette_path},
                                     {"--output", &output},
                                     {"--scale", &scale_text}},
                                    {}, lists))
        return usage();
    const std::optional<int> scale = zog::tools::parse_int(scale_text);
    if (!scale || *scale < 1 || *scale > 16 || sprites_path.empty() || palette_path.empty() ||
        output.empty() || lists.size() != 1)
        return usage();
    const std::string& list_path = lists[0];
    Diagnostics diagnostics("zog-strips");
    const auto sheet = strip_sheet(sprites_path, palette_path, list_path, *scale, diagnostics);
    if (sheet) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ec);
        if (!zog::write_png(output, sheet->rgb.data(), sheet->width, sheet->height))
            diagnostics.error({output, 0}, "cannot be written");
    }
    for (const zog::tools::Diagnostic& d : diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
