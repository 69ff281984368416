// zog-icepack IN OUT: packs the raw file IN into the ICE! block OUT.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "ice_pack.hpp"

namespace {

constexpr int kFailure = 2;

// Returns the exit status as well as printing, so that main can report and leave in one statement.
int fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "zog-icepack: %s: %s\n", file.c_str(), message.c_str());
    return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zog-icepack IN OUT\n");
        return kFailure;
    }
    const std::string in_path = argv[1];
    const std::string out_path = argv[2];

    // An empty file still gives a value, so it goes on to be packed rather than reported as
    // unreadable.
    const std::optional<std::vector<uint8_t>> data = zog::tools::read_file(in_path);
    if (!data) return fail(in_path, "cannot be read");
    std::vector<uint8_t> block;
    try {
        block = zog::ice_pack(*data);
    } catch (const std::runtime_error& error) {
        return fail(in_path, error.what());
    }

    // Reached only with a finished block, so a failed read or pack leaves an existing OUT
    // untouched.
    if (!zog::tools::write_file(out_path, block)) return fail(out_path, "cannot be written");
    return 0;
}
