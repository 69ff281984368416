// zog-musicc SOURCE OUT: compiles a song or an effect into its ADLX block.
#include <cstdio>

#include "common/files.hpp"
#include "music_compiler.hpp"

// Exits with 2 for wrong usage, 1 if an error was reported and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zog-musicc SOURCE OUT\n");
        return 2;
    }
    zog::tools::Diagnostics diagnostics("zog-musicc");
    std::vector<uint8_t> block;
    if (const auto text = zog::tools::read_text(argv[1]); !text) {
        diagnostics.error({argv[1], 0}, "cannot be read");
    } else if (zog::musicc::compile_music(*text, argv[1], block, diagnostics) &&
               !zog::tools::write_file(argv[2], block)) {
        diagnostics.error({argv[2], 0}, "cannot be written");
    }
    for (const zog::tools::Diagnostic& d : diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
