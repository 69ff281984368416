#pragma once
// The sprite compiler: sources in, the game's sprite set out. It resolves the
// names, draws the grids, derives the rule-made sprites, checks every sprite
// against the catalogue and lays the banks out.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/sprite_set.hpp"
#include "spritec/diagnostics.hpp"
#include "spritec/sprite_image.hpp"

namespace zog::spritec {

struct SourceText {
    std::string name;  // as the diagnostics name it
    std::string text;
};

struct CompileOptions {
    // A number 0..661 that no source defines is an error, not a warning.
    bool require_all = false;
    // Names the sources as a whole in messages about the whole set.
    std::string set_name = "sprites";
};

// Every sprite's picture; an undefined sprite is empty (0 x 0).
using SpriteImages = std::array<SpriteImage, kSpriteCount>;

struct CompileResult {
    Diagnostics diagnostics{"zog-spritec"};
    SpriteImages sprites;
    std::vector<uint8_t> blob;  // the sprite set; empty when there are errors
    bool ok() const { return !diagnostics.has_errors(); }
};

CompileResult compile_sprites(std::span<const SourceText> sources, const CompileOptions& options);

// Reads the sources: each path a `.sprites` file or a folder of them (in name
// order). False with the reason when one cannot be read.
bool read_sources(std::span<const std::string> paths, std::vector<SourceText>& out,
                  std::string& error);

}  // namespace zog::spritec
