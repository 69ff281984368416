// zog-icepack IN OUT: packs the raw file IN into the ICE! block OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ice_pack.hpp"

namespace {

constexpr int kFailure = 2;

int fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "zog-icepack: %s: %s\n", file.c_str(), message.c_str());
    return kFailure;
}

std::optional<std::vector<uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {  // a directory opens, and fails only when read
        std::vector<uint8_t> data{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        if (in.bad()) return std::nullopt;
        return data;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zog-icepack IN OUT\n");
        return kFailure;
    }
    const std::string in_path = argv[1];
    const std::string out_path = argv[2];

    const std::optional<std::vector<uint8_t>> data = read_file(in_path);
    if (!data) return fail(in_path, "cannot be read");
    std::vector<uint8_t> block;
    try {
        block = zog::ice_pack(*data);
    } catch (const std::runtime_error& error) {
        return fail(in_path, error.what());
    }

    std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size()));
    out.close();
    if (!out) return fail(out_path, "cannot be written");
    return 0;
}
