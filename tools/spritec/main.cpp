// zog-spritec: the sprite compiler and its contact sheet.
//
//   zog-spritec [--require-all] [--output SET] [--sheet PNG [--palette FILE]] SOURCE...
//
// SOURCE: a `.sprites` file or a folder of them. --output writes the sprite set
// (the directory and the four banks), --sheet a contact sheet of all sprites in
// the game palette FILE (768 bytes of 6-bit RGB) or, without it, in false
// colours. --require-all makes a sprite 0..661 that no source defines an error.
// Without --output and --sheet the sources are only checked. Every error names
// the file and the line; on an error nothing is written and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/arguments.hpp"
#include "common/files.hpp"
#include "spritec/contact_sheet.hpp"
#include "spritec/sprite_compiler.hpp"

namespace {

using namespace zog::spritec;

constexpr int kUsage = 2;

struct Args {
    std::vector<std::string> sources;
    std::string output, sheet, palette;
    bool require_all = false;
};

std::optional<Args> parse_args(int argc, char** argv) {
    Args a;
    if (!zog::tools::read_arguments(
            argc, argv, {{"--output", &a.output}, {"--sheet", &a.sheet}, {"--palette", &a.palette}},
            {{"--require-all", &a.require_all}}, a.sources))
        return std::nullopt;
    if (a.sources.empty() || (!a.palette.empty() && a.sheet.empty())) return std::nullopt;
    return a;
}

bool load_palette(const std::string& path, SheetPalette& palette) {
    const auto bytes = zog::tools::read_file(path);
    if (!bytes || !zog::palette_from_vga(*bytes, palette)) return false;
    zog::black_out_unsent_colours(palette);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Args> args = parse_args(argc, argv);
    if (!args) {
        std::fprintf(stderr,
                     "usage: zog-spritec [--require-all] [--output SET] "
                     "[--sheet PNG [--palette FILE]] SOURCE...\n");
        return kUsage;
    }
    std::vector<SourceText> sources;
    std::string why;
    if (!read_sources(args->sources, sources, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    SheetPalette palette = generated_palette();
    if (!args->palette.empty() && !load_palette(args->palette, palette)) {
        std::fprintf(stderr,
                     "%s: error: cannot be read as a game palette (768 bytes of 6-bit RGB)\n",
                     args->palette.c_str());
        return 1;
    }
    CompileOptions options;
    options.require_all = args->require_all;
    options.set_name = args->sources.size() == 1 ? args->sources[0] : "sprites";
    const CompileResult result = compile_sprites(sources, options);
    for (const Diagnostic& d : result.diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    if (!result.ok()) return 1;

    if (!args->output.empty() && !zog::tools::write_file(args->output, result.blob)) {
        std::fprintf(stderr, "%s: error: cannot be written\n", args->output.c_str());
        return 1;
    }
    if (!args->sheet.empty()) {
        const ContactSheet sheet = draw_contact_sheet(result.sprites, palette);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(args->sheet).parent_path(), ec);
        if (!zog::write_png(args->sheet, sheet.rgb.data(), sheet.width, sheet.height)) {
            std::fprintf(stderr, "%s: error: cannot be written\n", args->sheet.c_str());
            return 1;
        }
    }
    return 0;
}
