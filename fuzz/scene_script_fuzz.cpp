// Arbitrary scene blocks: every figure of every scene runs its script for a
// while; reading stays inside the block (ASan) and a figure that has ended
// stays ended.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/scene_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zog::SceneScripts scripts(std::span<const uint8_t>(data, size));
    for (size_t scene = 0; scene < zog::kSceneCount; ++scene) {
        std::array<uint16_t, zog::kMaxActors> refs{};
        const size_t n = scripts.actors(zog::SceneId(scene), refs);
        if (n > zog::kMaxActors) std::abort();
        for (size_t i = 0; i < n; ++i) {
            zog::Actor a = zog::start_actor(scripts, refs[i]);
            for (int frame = 0; frame < 2000; ++frame) {
                const bool ended = a.finished != 0;
                zog::advance_actor(scripts, a);
                if (ended && a.finished == 0) std::abort();
            }
        }
    }
    return 0;
}
