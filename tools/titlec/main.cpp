// zog-titlec OUT TRANSLATIONS LEVELS_DIR: compiles the level titles of a second
// language for the levels in LEVELS_DIR (every NAME.level there).
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/files.hpp"
#include "title_compiler.hpp"

int main(int argc, char** argv) {
    // The program's name and the three arguments make 4.
    if (argc != 4) {
        std::fprintf(stderr, "usage: zog-titlec OUT TRANSLATIONS LEVELS_DIR\n");
        return 2;
    }
    std::vector<std::string> paths;
    std::error_code error;
    // Given an error code, the iterator's constructor does not throw on an unreadable directory
    // but equals the end iterator. The loop then runs zero times, and the test after it tells this
    // apart from a directory without levels.
    for (const auto& entry : std::filesystem::directory_iterator(argv[3], error))
        if (entry.path().extension() == ".level") paths.push_back(entry.path().string());
    if (error) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[3]);
        return 1;
    }
    // Directory order is unspecified; sorting makes the levels' faults come out in the same order
    // on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<zog::titlec::SourceFile> levels;
    for (const std::string& path : paths) {
        const auto text = zog::tools::read_text(path);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            return 1;
        }
        levels.push_back({path, *text});
    }
    const auto translations = zog::tools::read_text(argv[2]);
    if (!translations) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
        return 1;
    }
    zog::tools::Diagnostics diagnostics("zog-titlec");
    const std::vector<uint8_t> block =
        zog::titlec::compile_titles({argv[2], *translations}, levels, diagnostics);
    for (const auto& d : diagnostics.all()) std::fprintf(stderr, "%s\n", d.text().c_str());
    // Tested before write_file, so a faulty source leaves an existing OUT untouched.
    if (diagnostics.has_errors()) return 1;
    return zog::tools::write_file(argv[1], block) ? 0 : 1;
}
