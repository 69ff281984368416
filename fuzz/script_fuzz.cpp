// Arbitrary script text: parsing never takes more than a few commands a line, and a
// refused script leaves no commands and names its line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/headless/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zog::Script script;
    std::string error;
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!script.parse(text, "f", error)) {
        if (!script.commands.empty() || error.rfind("f:", 0) != 0) std::abort();
        return 0;
    }
    // tap is the longest expansion: four commands.
    if (script.commands.size() > 4 * lines) std::abort();
    return 0;
}
