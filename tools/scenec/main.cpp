// zog-scenec OUT TITLE PARADE FINALE OPENING: compiles the four scene scripts.
// zog-scenec --credits OUT SOURCE: compiles the credits pages.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "scene_compiler.hpp"

namespace {

// The path is kept as the source's name, which the compiler's messages then quote. If the file
// cannot be opened, `into` stays as it was.
bool read(const char* path, zog::scenec::SceneSource& into) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    into = {path, text.str()};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The option counts only with exactly two paths after it; the other form needs five.
    const bool credits = argc == 4 && std::strcmp(argv[1], "--credits") == 0;
    if (argc != 6 && !credits) {
        std::fprintf(stderr,
                     "usage: zog-scenec OUT TITLE PARADE FINALE OPENING\n"
                     "       zog-scenec --credits OUT SOURCE\n");
        return 2;
    }
    std::vector<zog::scenec::SceneSource> sources;
    // The sources follow the target, which is why credits start one argument later.
    for (int i = credits ? 3 : 2; i < argc; ++i) {
        sources.emplace_back();
        if (!read(argv[i], sources.back())) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
    }
    zog::tools::Diagnostics diagnostics("zog-scenec");
    const std::vector<uint8_t> block = credits
                                           ? zog::scenec::compile_credits(sources[0], diagnostics)
                                           : zog::scenec::compile_scenes(sources, diagnostics);
    // Printed even when compiling succeeded, so messages that are not errors are seen too.
    for (const auto& d : diagnostics.all()) std::fprintf(stderr, "%s\n", d.text().c_str());
    if (diagnostics.has_errors()) return 1;
    const char* target = argv[credits ? 2 : 1];
    // Opening the target empties it, so this waits until compiling has succeeded and a failed run
    // keeps the old file.
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    return out ? 0 : 1;
}
