#pragma once
// The level compiler: reads the level directory (one file per level, the tile
// legend, the two level orders), checks every level and the set as a whole, and
// writes the level-set image and the map block.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levelc/diagnostics.hpp"
#include "levelc/level_image.hpp"
#include "levelc/level_model.hpp"
#include "levelc/level_resolve.hpp"

namespace zog::levelc {

struct SourceText {
    std::string name;  // a level's name: its file name without ".level"
    std::string file;
    std::string text;
};

// The sources of a level directory.
struct LevelInputs {
    std::string dir;
    std::vector<SourceText> levels;
    std::optional<SourceText> legend;  // legend.txt
    std::optional<SourceText> orders;  // orders.txt
    std::optional<SourceText> scenes;  // scenes.txt: the scenes' two maps
};

struct CompileOptions {
    // The level set must be whole: 69 and 81 levels, every level file in an order.
    bool complete = false;
};

struct CompiledLevels {
    std::vector<Level> levels;                  // every level without errors, by name
    std::array<std::vector<size_t>, 2> orders;  // per mode, positions in `levels`
    std::optional<LevelImage> image;            // only when nothing had an error
};

CompiledLevels compile_levels(const LevelInputs& inputs, const Tiles& tiles,
                              const CompileOptions& options, Diagnostics& diagnostics);

// Reads DIR/*.level, DIR/legend.txt, DIR/orders.txt and DIR/scenes.txt; a missing directory or
// orders file is an empty level set (with a warning), so that a tree without
// levels still builds.
LevelInputs read_level_dir(const std::string& dir, Diagnostics& diagnostics);

// A composition of the tile sheet: a named map and nothing else.
struct Composition {
    std::string name;
    TileMap map{};
};

// The compositions whose maps resolve, each through its own tiles and then the
// shared legend; the others are reported.
std::vector<Composition> resolve_compositions(const CompositionsSource& source,
                                              const Legend& shared_legend,
                                              Diagnostics& diagnostics);

// Reads a compositions file and the shared legend it names, and resolves them.
std::vector<Composition> read_compositions(const std::string& file, Diagnostics& diagnostics);

}  // namespace zog::levelc
