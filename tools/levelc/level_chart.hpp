#pragma once
// The chart of the level set: for each level of an order, the frames its
// finishing demo needed, the energy it had left, and the mechanics in play, so
// that the difficulty curve can be seen.
#include <map>
#include <string>

#include "levelc/level_compiler.hpp"
#include "levelc/level_picture.hpp"

namespace zog::levelc {

// What a finishing demo recorded.
struct DemoResult {
    int frames = 0, energy = 0;
    long score = 0;
    bool human = false;  // flown by the human pilot: a "# pilot human" line
};

// The results of the demos in `dir` for order `mode` (0 or 1) at `difficulty`
// ("medium", "hard"), by level name: files "<mode+1>p-NN-NAME-DIFFICULTY.demo"
// with a "# result frames F energy E score S" line.
std::map<std::string, DemoResult> read_demo_results(const std::string& dir, int mode,
                                                    const std::string& difficulty);

// One row of bars per order: `results[m]` for order m.
RgbPicture draw_level_chart(const CompiledLevels& set,
                            const std::array<std::map<std::string, DemoResult>, 2>& results);

}  // namespace zog::levelc
