// zog-icons: the application icons, drawn from one sprite of the compiled set.
//
//   zog-icons --sprites SET --palette FILE --sprite N --output DIR
//
// SET: the compiled sprite set; FILE: the game palette (768 bytes of 6-bit
// RGB); N: the sprite. Writes DIR/SxS/apps/zog.png at each of the sizes S that
// a desktop's icon theme asks for, the layout of share/icons/hicolor.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/arguments.hpp"
#include "common/diagnostics.hpp"
#include "common/files.hpp"
#include "common/text_reader.hpp"
#include "icons/icon_image.hpp"
#include "icons/icon_sizes.hpp"

namespace {

using zog::tools::Diagnostics;

int usage() {
    std::fprintf(stderr, "usage: zog-icons --sprites SET --palette FILE --sprite N --output DIR\n");
    return 2;
}

// DIR/SxS/apps/zog.png at every size.
void write_icons(const zog::SpriteSet& set, int16_t sprite, const zog::RgbPalette& palette,
                 const std::string& output, Diagnostics& diagnostics) {
    for (const int size : zog::icons::kIconSizes) {
        const zog::icons::IconImage icon = zog::icons::draw_icon(set, sprite, palette, size);
        const std::string folder =
            output + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string png = folder + "/zog.png";
        if (icon.rgba.empty())
            diagnostics.error({png, 0},
                              "sprite " + std::to_string(sprite) + " has no pixels to show");
        else if (!zog::write_png_rgba(png, icon.rgba.data(), size, size))
            diagnostics.error({png, 0}, "cannot be written");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, palette_path, sprite_text, output;
    std::vector<std::string> operands;
    if (!zog::tools::read_arguments(argc, argv,
                                    {{"--sprites", &sprites_path},
                                     {"--palette", &palette_path},
                                     {"--sprite", &sprite_text},
                                     {"--output", &output}},
                                    {}, operands))
        return usage();
    const std::optional<int> sprite = zog::tools::parse_int(sprite_text);
    if (!sprite || *sprite < 0 || *sprite >= zog::kSpriteCount || sprites_path.empty() ||
        palette_path.empty() || output.empty() || !operands.empty())
        return usage();
    Diagnostics diagnostics("zog-icons");
    const auto set_bytes = zog::tools::read_file(sprites_path);
    const auto palette_bytes = zog::tools::read_file(palette_path);
    zog::SpriteSet set;
    zog::RgbPalette palette;
    if (!set_bytes || !zog::split_sprite_set(*set_bytes, set))
        diagnostics.error({sprites_path, 0}, "cannot be read as a sprite set");
    if (!palette_bytes || !zog::palette_from_vga(*palette_bytes, palette))
        diagnostics.error({palette_path, 0}, "not a palette of 768 bytes of 6-bit RGB");
    else
        zog::black_out_unsent_colours(palette);
    if (!diagnostics.has_errors()) write_icons(set, int16_t(*sprite), palette, output, diagnostics);
    for (const zog::tools::Diagnostic& d : diagnostics.all())
        std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
