// Arbitrary demo text: a demo that is read must write out and read back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/demo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zog::Demo demo;
    std::string error;
    if (!demo.parse(std::string(reinterpret_cast<const char*>(data), size), "f", error)) {
        // A refusal must name its source: the message has to begin with the "f" passed to parse.
        if (error.rfind("f:", 0) != 0) std::abort();
        return 0;
    }
    std::ostringstream text;
    // An empty version is written as "x" to keep the line filled, which is why the version takes
    // no part in the comparison below.
    text << "zog-demo 1\nversion " << (demo.version.empty() ? "x" : demo.version) << "\nseed "
         << int(demo.seed) << "\n";
    // Keys go out by name, so reading them back also checks that each name used leads to the same
    // key.
    for (const zog::InputEvent& e : demo.events)
        text << e.time << (e.down ? " down " : " up ") << zog::key_info(e.key).name << "\n";
    text << "end " << demo.end << "\n";
    zog::Demo back;
    // parse comes first and the event counts are compared before the loop, which indexes both
    // lists by the count of the first.
    if (!back.parse(text.str(), "g", error) || back.events.size() != demo.events.size() ||
        back.end != demo.end || back.seed != demo.seed)
        std::abort();
    for (size_t i = 0; i < demo.events.size(); ++i)
        if (back.events[i].time != demo.events[i].time ||
            back.events[i].key != demo.events[i].key || back.events[i].down != demo.events[i].down)
            std::abort();
    return 0;
}
