#pragma once
// The sprite sources as parsed, before names are resolved: colour names,
// legends, recolour tables, character grids and the rules of derived sprites.
// Names may be used in any file, so resolving waits until all files are read.
#include <string>
#include <string_view>
#include <vector>

#include "spritec/diagnostics.hpp"

namespace zog::spritec {

// A run of sprite numbers, first..last; a single number has first == last.
struct NumberRun {
    int first = 0, last = 0;
    int count() const { return last - first + 1; }
    // The i-th member; a single number stands for every member of a longer run.
    int member(int i) const { return count() == 1 ? first : first + i; }
};

struct ColourDef {
    std::string name;
    std::string value;  // a colour: number or name
    SourcePos pos;
};

struct LegendEntry {
    char key = 0;
    std::string colour;  // number or name
    SourcePos pos;
};

struct LegendDef {
    std::string name, base;  // base: the legend it extends, or empty
    std::vector<LegendEntry> entries;
    SourcePos pos;
};

struct RecolourPair {
    std::string from, to;  // colours, or number ranges "A..B" of equal length
    SourcePos pos;
};

struct RecolourDef {
    std::string name;
    std::vector<RecolourPair> pairs;
    SourcePos pos;
};

struct LegendUse {
    std::string name;
    SourcePos pos;
};

struct GridRow {
    std::vector<std::string> frames;  // the row of each frame, left to right
    int line = 0;
};

struct GridDef {
    NumberRun numbers;  // one frame per number, side by side
    int legend = -1;    // index into SpriteSource::uses; -1: none in use
    std::vector<GridRow> rows;
    SourcePos pos;
};

enum class OpKind { copy, mirror, flip, remap, shift, overlay };

struct Op {
    OpKind kind = OpKind::copy;
    std::string table;   // remap
    int dx = 0, dy = 0;  // shift, overlay
    NumberRun with;      // overlay: the sprites drawn on top
};

// TARGETS from SOURCES, through the ops in order.
struct RuleDef {
    NumberRun targets, sources;
    std::vector<Op> ops;
    SourcePos pos;
};

struct SpriteSource {
    std::vector<ColourDef> colours;
    std::vector<LegendDef> legends;
    std::vector<RecolourDef> recolours;
    std::vector<LegendUse> uses;
    std::vector<GridDef> grids;
    std::vector<RuleDef> rules;
};

// Parses one source file and adds its statements to `into`.
void parse_sprite_source(const std::string& file, std::string_view text, SpriteSource& into,
                         Diagnostics& out);

// "A..B" with A <= B, or a single number.
bool parse_run(std::string_view s, NumberRun& run);

}  // namespace zog::spritec
