// zog-palettec SOURCE OUT: compiles the game palette into its 768-byte block.
// zog-palettec --surface SOURCE OUT: compiles the water surface's three rows.
#include <cstdio>
#include <cstring>
#include <span>

#include "common/files.hpp"
#include "palette_compiler.hpp"
#include "water_surface.hpp"

// Exits with 2 for wrong usage, 1 if an error was reported and 0 otherwise.
int main(int argc, char** argv) {
    // The option counts only with four arguments in argc, so with three the first word is taken as
    // the source, whatever it says.
    const bool surface = argc == 4 && std::strcmp(argv[1], "--surface") == 0;
    if (argc != 3 && !surface) {
        std::fprintf(stderr, "usage: zog-palettec [--surface] SOURCE OUT\n");
        return 2;
    }
    // Counting from the end finds both names with or without the option.
    const char* source = argv[argc - 2];
    const char* target = argv[argc - 1];
    zog::tools::Diagnostics diagnostics("zog-palettec");
    // Only one of the two is filled, but both live out here so that the span below still points at
    // valid bytes while the file is written.
    zog::palettec::PaletteBlock palette;
    zog::palettec::SurfaceRows rows;
    if (const auto text = zog::tools::read_text(source); !text) {
        diagnostics.error({source, 0}, "cannot be read");
    } else if (surface ? zog::palettec::compile_water_surface(*text, source, rows, diagnostics)
                       : zog::palettec::compile_palette(*text, source, palette, diagnostics)) {
        const std::span<const uint8_t> bytes =
            surface ? std::span<const uint8_t>(rows) : std::span<const uint8_t>(palette);
        if (!zog::tools::write_file(target, bytes))
            diagnostics.error({target, 0}, "cannot be written");
    }
    for (const zog::tools::Diagnostic& d : diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
