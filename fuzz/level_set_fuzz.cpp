// Arbitrary images as level sets: every level of both orders, its lists, title
// and code are read as loading reads them; nothing is read outside the image.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/level_set.hpp"

namespace {

// Lists longer than any table are cut: loading stops at the table's size.
constexpr int kMostRecords = 64;

void inside(std::span<const uint8_t> part, std::span<const uint8_t> image) {
    if (part.empty()) return;
    if (part.data() < image.data() || part.data() + part.size() > image.data() + image.size())
        std::abort();
}

void read_level(const zog::LevelSet& set, const zog::LevelRecord& level) {
    uint16_t ref = level.platforms();
    for (int i = 0; i < kMostRecords && !set.ends_platforms(ref); ++i, ref += 16) set.platform(ref);
    ref = level.passengers();
    for (int i = 0; i < kMostRecords && !set.ends_passengers(ref); ++i, ref += 6) {
        uint16_t step = set.passenger(ref).route;
        for (int k = 0; k < kMostRecords && !set.ends_route(step); ++k, step += 4)
            set.route_step(step);
    }
    ref = level.objects();
    for (int i = 0; i < kMostRecords && !set.ends_objects(ref); ++i, ref = set.next_object(ref))
        set.object(ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> image(data, size);
    const zog::LevelSet set(image);
    for (int mode = 0; mode < 2; ++mode) {
        const uint16_t levels = std::min<uint16_t>(set.order_length(mode), 128);
        for (uint16_t i = 0; i < levels; ++i) {
            const zog::LevelRecord level = set.level_record(set.level_ref(mode, i));
            read_level(set, level);
            inside(set.title(level.title()), image);
            inside(set.code(mode, i), image);
        }
    }
    return 0;
}
