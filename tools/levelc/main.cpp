// zog-levelc: the level compiler, checker and viewer.
//
//   zog-levelc [OPTIONS] --image FILE --maps FILE LEVELS_DIR   compile the level set
//   zog-levelc [OPTIONS] --check LEVELS_DIR                    check it, print a summary
//   zog-levelc [OPTIONS] --pictures DIR LEVELS_DIR             draw DIR/NAME.png per level,
//       [--demos DIR]  DIR/regions/REGION.png per region and DIR/chart.png from the
//                      finishing demos' results
//   zog-levelc [OPTIONS] --compositions FILE --pictures DIR    draw DIR/NAME.png per composition
//
// OPTIONS: --sprites FILE (the compiled sprite set; without it every tile is empty),
// --palette FILE (768 bytes of 6-bit RGB, for the pictures), --complete (the level set
// must be whole). Every error names the file and line; on an error nothing is written
// but the pictures, and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/arguments.hpp"
#include "common/files.hpp"
#include "ice_pack.hpp"
#include "levelc/level_chart.hpp"
#include "levelc/level_compiler.hpp"
#include "levelc/level_picture.hpp"
#include "levelc/region_sheet.hpp"
#include "levelc/tile_variants.hpp"

namespace {

using namespace zog::levelc;
using zog::tools::read_file;
using zog::tools::write_file;
using zog::tools::write_text;

// Exit status for a command line that fits none of the accepted forms. It differs from the 1 that
// main returns when the work itself reports errors.
constexpr int kUsage = 2;

// An empty string means the option was not given; parse_args and the functions below choose what
// to do by testing for that.
struct Args {
    std::string levels, image, maps, pictures, sprites, palette, compositions, demos;
    bool check = false, complete = false;
};

// Returns nothing unless the options fit exactly one way of running, so the code after it need not
// check combinations again. More than one operand is refused too.
std::optional<Args> parse_args(int argc, char** argv) {
    Args a;
    std::vector<std::string> operands;
    if (!zog::tools::read_arguments(argc, argv,
                                    {{"--image", &a.image},
                                     {"--maps", &a.maps},
                                     {"--pictures", &a.pictures},
                                     {"--demos", &a.demos},
                                     {"--compositions", &a.compositions},
                                     {"--sprites", &a.sprites},
                                     {"--palette", &a.palette}},
                                    {{"--check", &a.check}, {"--complete", &a.complete}},
                                    operands) ||
        operands.size() > 1)
        return std::nullopt;
    if (!operands.empty()) a.levels = operands[0];
    // Compositions have no level directory and only ever become pictures, so this form needs
    // --pictures and refuses a directory, the two output files, --check and --complete. It is
    // settled before the mode count below, which would insist on a directory.
    if (!a.compositions.empty())
        return a.levels.empty() && !a.pictures.empty() && a.image.empty() && a.maps.empty() &&
                       !a.check && !a.complete
                   ? std::optional<Args>(a)
                   : std::nullopt;
    // --image and --maps count together as one mode. Giving both yields 1 + 0 + 0 = 1 and is
    // accepted; adding --check makes 2, and giving no mode makes 0, both refused.
    const int modes =
        int(!a.image.empty() || !a.maps.empty()) + int(a.check) + int(!a.pictures.empty());
    // The last test refuses --image without --maps and the reverse, which the count above lets
    // through as one mode.
    if (a.levels.empty() || modes != 1 || a.image.empty() != a.maps.empty()) return std::nullopt;
    return a;
}

// Builds the one-line description of level i, used both by --check and as its line in the picture
// index. The index i must be valid in set.levels, and the orders are searched for that same index.
std::string summary(const CompiledLevels& set, size_t i) {
    const Level& l = set.levels[i];
    // Stones are stored among the passengers, so they are counted apart and subtracted: a list of
    // 5 with 2 stones reads "3 passengers, 2 stones".
    size_t stones = 0;
    for (const Passenger& p : l.passengers) stones += p.class_id == zog::ObjectClassId::stone;
    std::string s = l.name + ": " + std::to_string(l.platforms.size()) + " platforms, " +
                    std::to_string(l.passengers.size() - stones) + " passengers, " +
                    std::to_string(stones) + " stones, " + std::to_string(l.objects.size()) +
                    " objects, " + std::to_string(l.deliveries) + " deliveries";
    for (size_t m = 0; m < 2; ++m) {
        const auto& order = set.orders[m];
        // Every position that holds the level is named, counted from 1: found at k = 4 of the
        // first order it adds ", level 5 of order 1" and that order's code. A level in neither
        // order adds nothing.
        for (size_t k = 0; k < order.size(); ++k)
            if (order[k] == i)
                s += ", level " + std::to_string(k + 1) + " of order " + std::to_string(m + 1) +
                     " (" + l.code[m] + ")";
    }
    return s;
}

// A picture for DIR/NAME.png and its line in DIR/index.txt.
struct Picture {
    std::string name;
    RgbPicture picture;
    std::string index_line;
};

// Writes each picture and then the whole index, in the order of the list. A picture that fails is
// reported and the rest are still tried. Since index.txt is replaced by each call, two sets of
// pictures need two directories.
void write_pictures(const std::string& dir, const std::vector<Picture>& pictures,
                    Diagnostics& diagnostics) {
    std::error_code ec;
    // With the error code this overload reports failure without throwing. The code is not looked
    // at, because a directory that could not be made shows up as failed writes below.
    std::filesystem::create_directories(dir, ec);
    std::string index;
    for (const Picture& p : pictures) {
        const std::string path = dir + "/" + p.name + ".png";
        if (!zog::write_png(path, p.picture.rgb.data(), p.picture.width, p.picture.height))
            diagnostics.error({path, 0}, "cannot be written");
        index += p.index_line + "\n";
    }
    if (!write_text(dir + "/index.txt", index))
        diagnostics.error({dir + "/index.txt", 0}, "cannot be written");
}

void draw_compositions(const Args& args, const SpriteSheet& sprites,
                       const std::optional<zog::RgbPalette>& palette, Diagnostics& diagnostics) {
    std::vector<Picture> pictures;
    for (Composition& c : read_compositions(args.compositions, diagnostics)) {
        // The rock is varied in the map itself, so this has to come before the drawing.
        vary_rock(c.map, sprites);
        pictures.push_back({c.name, draw_map_picture(c.map, sprites, palette), c.name});
    }
    write_pictures(args.pictures, pictures, diagnostics);
}

// Reads and compiles the levels in every mode, then does one of three things: draws, prints
// summaries or writes the two output files. parse_args has made sure that just one was asked for.
void run_levels(const Args& args, const SpriteSheet& sprites, bool have_sprites,
                const std::optional<zog::RgbPalette>& palette, Diagnostics& diagnostics) {
    const LevelInputs inputs = read_level_dir(args.levels, diagnostics);
    // The sheet is passed even when none was loaded, so have_sprites is what tells the two cases
    // apart.
    const CompiledLevels set =
        compile_levels(inputs, {sprites, have_sprites}, {args.complete}, diagnostics);

    if (!args.pictures.empty()) {
        std::vector<Picture> pictures;
        for (size_t i = 0; i < set.levels.size(); ++i)
            pictures.push_back({set.levels[i].name,
                                draw_level_picture(set.levels[i], sprites, palette),
                                summary(set, i)});
        // One set of demo results is read for each of the two orders, 0 and 1. The chart comes
        // after the levels, so its line is the last in the index.
        if (!args.demos.empty())
            pictures.push_back({"chart",
                                draw_level_chart(set, {read_demo_results(args.demos, 0, "medium"),
                                                       read_demo_results(args.demos, 1, "medium")}),
                                "chart: frames, energy left and mechanics per level"});
        write_pictures(args.pictures, pictures, diagnostics);
        std::vector<Picture> regions;
        // The reference is not const so that the picture can be moved out of the sheet instead of
        // copied. The index line reads like "REGION: name name".
        for (RegionSheet& r : draw_region_sheets(set, sprites, palette)) {
            std::string line = r.region + ":";
            for (const std::string& name : r.levels) line += " " + name;
            regions.push_back({r.region, std::move(r.picture), line});
        }
        // The subdirectory keeps this index from replacing the one just written for the levels.
        // Without regions it is not created.
        if (!regions.empty()) write_pictures(args.pictures + "/regions", regions, diagnostics);
    } else if (args.check) {
        for (size_t i = 0; i < set.levels.size(); ++i) std::printf("%s\n", summary(set, i).c_str());
        if (set.image)
            std::printf("level-set image: %zu bytes, %d maps\n", set.image->image.size(),
                        set.image->map_count);
    } else if (set.image) {
        // Packing comes before both writes, so a map block that cannot be packed leaves both
        // output files untouched.
        try {
            const std::vector<uint8_t> maps = zog::ice_pack(set.image->map_block);
            if (!write_file(args.image, set.image->image))
                diagnostics.error({args.image, 0}, "cannot be written");
            if (!write_file(args.maps, maps))
                diagnostics.error({args.maps, 0}, "cannot be written");
        } catch (const std::runtime_error& e) {
            diagnostics.error({args.maps, 0},
                              std::string("the map block cannot be packed: ") + e.what());
        }
    }
}

}  // namespace

// Problems are gathered in one Diagnostics object and printed at the end, so a sprite set that
// fails to load does not stop the run: later errors are still found, and the exit status is 1 all
// the same.
int main(int argc, char** argv) {
    const std::optional<Args> args = parse_args(argc, argv);
    if (!args) {
        std::fprintf(stderr,
                     "usage: zog-levelc [--sprites FILE] [--palette FILE] [--complete]\n"
                     "                  (--image FILE --maps FILE | --check | --pictures DIR) "
                     "LEVELS_DIR\n"
                     "       zog-levelc [--sprites FILE] [--palette FILE] --compositions FILE "
                     "--pictures DIR\n");
        return kUsage;
    }
    Diagnostics diagnostics("zog-levelc");
    zog::levelc::SpriteSheet sprites;
    bool have_sprites = false;
    if (!args->sprites.empty()) {
        std::string why;
        const auto blob = read_file(args->sprites);
        if (!blob) {
            diagnostics.error({args->sprites, 0}, "cannot be read");
        } else if (!sprites.read(*blob, why)) {
            diagnostics.error({args->sprites, 0}, "not a sprite set: " + why);
        } else {
            // Set only after a successful read, so a missing or malformed file counts as no
            // sprites for the compiler.
            have_sprites = true;
        }
    }
    // Stays empty when no usable palette was given. A bad palette affects only the colours of
    // pictures, so it is a warning and leaves the exit status alone, unlike a bad sprite set.
    std::optional<zog::RgbPalette> palette;
    if (!args->palette.empty()) {
        const auto bytes = read_file(args->palette);
        zog::RgbPalette rgb;
        if (bytes && zog::palette_from_vga(*bytes, rgb)) {
            zog::black_out_unsent_colours(rgb);
            palette = rgb;
        } else {
            diagnostics.warning({args->palette, 0},
                                "not a palette of 768 bytes of 6-bit RGB: pictures use "
                                "stand-in colours");
        }
    }

    if (!args->compositions.empty()) {
        draw_compositions(*args, sprites, palette, diagnostics);
    } else {
        run_levels(*args, sprites, have_sprites, palette, diagnostics);
    }

    // Warnings are printed along with errors, but only errors make the status 1.
    for (const Diagnostic& d : diagnostics.all()) std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
