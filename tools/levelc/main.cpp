// zog-levelc: the level compiler, checker and viewer.
//
//   zog-levelc [OPTIONS] --image FILE --maps FILE LEVELS_DIR   compile the level set
//   zog-levelc [OPTIONS] --check LEVELS_DIR                    check it, print a summary
//   zog-levelc [OPTIONS] --pictures DIR LEVELS_DIR             draw DIR/NAME.png per level
//
// OPTIONS: --sprites FILE (the compiled sprite set; without it every tile is empty),
// --palette FILE (768 bytes of 6-bit RGB, for the pictures), --complete (the level set
// must be whole). Every error names the file and line; on an error nothing is written
// but the pictures, and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ice_pack.hpp"
#include "levelc/level_compiler.hpp"
#include "levelc/level_picture.hpp"
#include "platform/png_writer.hpp"

namespace {

using namespace zog::levelc;

constexpr int kUsage = 2;

struct Args {
    std::string levels, image, maps, pictures, sprites, palette;
    bool check = false, complete = false;
};

std::optional<Args> parse_args(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (s == "--image") {
            ok = value(a.image);
        } else if (s == "--maps") {
            ok = value(a.maps);
        } else if (s == "--pictures") {
            ok = value(a.pictures);
        } else if (s == "--sprites") {
            ok = value(a.sprites);
        } else if (s == "--palette") {
            ok = value(a.palette);
        } else if (s == "--check") {
            a.check = true;
        } else if (s == "--complete") {
            a.complete = true;
        } else if (a.levels.empty() && s.rfind("--", 0) != 0) {
            a.levels = s;
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    const int modes =
        int(!a.image.empty() || !a.maps.empty()) + int(a.check) + int(!a.pictures.empty());
    if (a.levels.empty() || modes != 1 || a.image.empty() != a.maps.empty()) return std::nullopt;
    return a;
}

std::optional<std::vector<uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

std::string summary(const CompiledLevels& set, size_t i) {
    const Level& l = set.levels[i];
    size_t stones = 0;
    for (const Passenger& p : l.passengers) stones += p.class_id == zog::ObjectClassId::stone;
    std::string s = l.name + ": " + std::to_string(l.platforms.size()) + " platforms, " +
                    std::to_string(l.passengers.size() - stones) + " passengers, " +
                    std::to_string(stones) + " stones, " + std::to_string(l.objects.size()) +
                    " objects, " + std::to_string(l.deliveries) + " deliveries";
    for (size_t m = 0; m < 2; ++m) {
        const auto& order = set.orders[m];
        for (size_t k = 0; k < order.size(); ++k)
            if (order[k] == i)
                s += ", level " + std::to_string(k + 1) + " of order " + std::to_string(m + 1) +
                     " (" + l.code[m] + ")";
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Args> args = parse_args(argc, argv);
    if (!args) {
        std::fprintf(stderr,
                     "usage: zog-levelc [--sprites FILE] [--palette FILE] [--complete]\n"
                     "                  (--image FILE --maps FILE | --check | --pictures DIR) "
                     "LEVELS_DIR\n");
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
            have_sprites = true;
        }
    }
    std::vector<uint8_t> palette;
    if (!args->palette.empty()) {
        const auto bytes = read_file(args->palette);
        if (bytes && bytes->size() == 768) {
            palette = *bytes;
        } else {
            diagnostics.warning({args->palette, 0},
                                "not a 768-byte palette: pictures use "
                                "stand-in colours");
        }
    }

    const LevelInputs inputs = read_level_dir(args->levels, diagnostics);
    const CompiledLevels set =
        compile_levels(inputs, {sprites, have_sprites}, {args->complete}, diagnostics);

    if (!args->pictures.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(args->pictures, ec);
        std::string index;
        for (size_t i = 0; i < set.levels.size(); ++i) {
            const Level& level = set.levels[i];
            const RgbPicture picture = draw_level_picture(level, sprites, palette);
            const std::string path = args->pictures + "/" + level.name + ".png";
            if (!zog::write_png(path, picture.rgb.data(), picture.width, picture.height))
                diagnostics.error({path, 0}, "cannot be written");
            index += summary(set, i) + "\n";
        }
        if (!write_file(args->pictures + "/index.txt", {index.begin(), index.end()}))
            diagnostics.error({args->pictures + "/index.txt", 0}, "cannot be written");
    } else if (args->check) {
        for (size_t i = 0; i < set.levels.size(); ++i) std::printf("%s\n", summary(set, i).c_str());
        if (set.image)
            std::printf("level-set image: %zu bytes, %d maps\n", set.image->image.size(),
                        set.image->map_count);
    } else if (set.image) {
        try {
            const std::vector<uint8_t> maps = zog::ice_pack(set.image->map_block);
            if (!write_file(args->image, set.image->image))
                diagnostics.error({args->image, 0}, "cannot be written");
            if (!write_file(args->maps, maps))
                diagnostics.error({args->maps, 0}, "cannot be written");
        } catch (const std::runtime_error& e) {
            diagnostics.error({args->maps, 0},
                              std::string("the map block cannot be packed: ") + e.what());
        }
    }

    for (const Diagnostic& d : diagnostics.all()) std::fprintf(stderr, "%s\n", d.text().c_str());
    return diagnostics.has_errors() ? 1 : 0;
}
