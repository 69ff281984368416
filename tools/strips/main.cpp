// zog-strips: the animation strips of the figures, for `make sheets`.
//
//   zog-strips --sprites SET --palette FILE --output DIR [--scale N] LIST
//
// SET: the compiled sprite set; FILE: the game palette (768 bytes of 6-bit
// RGB); N: the magnification (3); LIST: the sequences to show
// (data/sprites/sequences.txt). Writes DIR/FIGURE.png for each figure (the
// name of a sequence up to its dot) and DIR/index.txt listing them.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/arguments.hpp"
#include "common/files.hpp"
#include "common/text_reader.hpp"
#include "strips/strip_sheet.hpp"

namespace {

using zog::tools::Diagnostics;

int usage() {
    std::fprintf(stderr,
                 "usage: zog-strips --sprites SET --palette FILE --output DIR [--scale N] LIST\n");
    // Exit status 2 marks a wrong command line; faults in the inputs or in writing end with 1 from
    // main.
    return 2;
}

// Filled step by step in read_inputs and handed out only once all three parts are valid, so main
// can draw from it without further checks.
struct StripInputs {
    zog::levelc::SpriteSheet sprites;
    zog::strips::Palette palette;
    zog::strips::StripList list;
};

// The sprites, palette and strips that the sheets draw, or nothing with the
// faults in `diagnostics`.
std::optional<StripInputs> read_inputs(const std::string& sprites_path,
                                       const std::string& palette_path,
                                       const std::string& list_path, Diagnostics& diagnostics) {
    // All three files are read before any is judged, so one run names every unreadable file
    // instead of stopping at the first.
    const auto set_bytes = zog::tools::read_file(sprites_path);
    const auto palette_bytes = zog::tools::read_file(palette_path);
    const auto list_text = zog::tools::read_text(list_path);
    if (!set_bytes) diagnostics.error({sprites_path, 0}, "cannot be read");
    if (!palette_bytes) diagnostics.error({palette_path, 0}, "cannot be read");
    if (!list_text) diagnostics.error({list_path, 0}, "cannot be read");
    // Must come before the dereferences below: an empty optional has no value to parse.
    if (diagnostics.has_errors()) return std::nullopt;
    StripInputs in;
    std::string why;
    // Parsing gathers faults in the same way: a bad sprite set does not keep the palette and the
    // list from being checked too.
    if (!in.sprites.read(*set_bytes, why)) diagnostics.error({sprites_path, 0}, why);
    if (zog::palette_from_vga(*palette_bytes, in.palette))
        zog::black_out_unsent_colours(in.palette);
    else
        diagnostics.error({palette_path, 0}, "not a palette of 768 bytes of 6-bit RGB");
    // The returned bool can be ignored, since a fault also goes to `diagnostics`, which the next
    // line tests.
    zog::strips::parse_strip_list(list_path, *list_text, in.list, diagnostics);
    if (diagnostics.has_errors()) return std::nullopt;
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    // The default scale is text because it takes the same path through parse_int as a given one.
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
    // `!scale` stands first so that the optional is dereferenced only when the text was a number.
    // The limit of 16 matters because a magnified panel grows with the square of the scale: at 16
    // each sprite pixel becomes 256 sheet pixels.
    if (!scale || *scale < 1 || *scale > 16 || sprites_path.empty() || palette_path.empty() ||
        output.empty() || lists.size() != 1)
        return usage();
    Diagnostics diagnostics("zog-strips");
    // With faulty inputs nothing is created or written; control falls through to the printing of
    // the diagnostics and exit status 1.
    if (const auto in = read_inputs(sprites_path, palette_path, lists[0], diagnostics)) {
        std::error_code ec;
        // The error code overload reports failure without throwing. `ec` is not tested here: if
        // the directory is missing, the writes below fail and are reported with their paths.
        std::filesystem::create_directories(output, ec);
        std::string index;
        for (const zog::strips::FigureStrips& f : zog::strips::split_by_figure(in->list)) {
            const zog::strips::StripSheet sheet =
                zog::strips::draw_strip_sheet(f.list, in->sprites, in->palette, *scale);
            const std::string png = output + "/" + f.figure + ".png";
            // A failed sheet is recorded and the loop goes on, so the remaining figures are still
            // written.
            if (!zog::write_png(png, sheet.rgb.data(), sheet.width, sheet.height))
                diagnostics.error({png, 0}, "cannot be written");
            // One line per figure with the sheet's size in pixels, for example `NAME.png 640 x
            // 200`.
            index += f.figure + ".png " + std::to_string(sheet.width) + " x " +
                     std::to_string(sheet.height) + "\n";
        }
        const std::string index_path = output + "/index.txt";
        if (!zog::tools::write_file(
                index_path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(index.data()),
                                                     index.size())))
            diagnostics.error({index_path, 0}, "cannot be written");
    }
    // Printed on every path past the argument check, while the exit status depends on has_errors
    // alone.
    for (const zog::tools::Diagnostic& d : diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
