#pragma once
// Runs the real program headless and reads back what it wrote.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/json_reader.hpp"
#include "common/png_reader.hpp"
#include "scratch_dir.hpp"

// With --warp: cuts the game's opening scene short and, once the level
// intro waits, goes on; the level's first frame is frame 374.
#define INTO_THE_LEVEL "wait 100\ntap SPACE\nwait 196\ntap SPACE\n"

namespace zog::e2e {

struct RunResult {
    int status = -1;
    std::string output;  // stderr and stdout
};

// Runs zog in `dir` (a test's ScratchDir) with the given arguments.
inline RunResult run_zog(const std::filesystem::path& dir, const std::string& args) {
    std::string cmd = "cd '" + dir.string() + "' && '" + ZOG_BINARY + "' " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    char buf[512];
    while (pipe && fgets(buf, sizeof buf, pipe)) r.output += buf;
    int st = pipe ? pclose(pipe) : -1;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Json read_json(const std::filesystem::path& p) {
    return Json::parse(read_file(p));
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Pixels of a PNG that zog wrote, read by libpng (every chunk, CRCs checked)
// as 8-bit RGB; empty when it is not a whole PNG.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::array<uint8_t, 3> at(int x, int y) const {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Picture read_png(const std::filesystem::path& p) {
    const std::optional<RgbImage> image = zog::read_png(p.string());
    if (!image) return {};
    return {image->width, image->height, image->rgb};
}

}  // namespace zog::e2e
