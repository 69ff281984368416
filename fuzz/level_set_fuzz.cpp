// Arbitrary images as level sets: every level of both orders (as many as a mode has), its lists,
// title and code are read as loading reads them, nothing is read outside the image, and the game's
// own loading takes in every level with its tables ended inside their slots. The first levels of
// each order are also set up and played for a few frames with the crafts pushed about, the game's
// objects running on them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "display/display.hpp"
#include "formats/level_set.hpp"
#include "game/frame_loop.hpp"
#include "game/level_load.hpp"
#include "input/controls.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "state/content.hpp"
#include "state/object_tables.hpp"

namespace {

// Lists longer than any table are cut: loading stops at the table's size.
constexpr int kMostRecords = 64;
constexpr uint16_t kLevelsPlayed = 2;
constexpr int kFramesPlayed = 24;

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

template <class Column>
void ended(const Column& column) {
    if (std::find(column.begin(), column.end(), zog::kTableEnd) == column.end()) std::abort();
}

void play(zog::Program& p, int frames) {
    zog::GameState& g = p.game;
    for (int frame = 0; frame < frames; ++frame) {
        for (int player = 0; player < 2; ++player) {
            g.input(zog::Control::up, player) = frame % 3 == 0 ? -1 : 0;
            g.input(zog::Control::right, player) = (frame / 4 + player) % 2 ? -1 : 0;
            g.input(zog::Control::left, player) = (frame / 4 + player) % 2 ? 0 : -1;
        }
        if (!zog::frame_wait(p)) return;
        zog::frame_work(p);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> image(data, size);
    const zog::LevelSet set(image);
    zog::Content content = zog::builtin_content();
    content.level_set = image;
    // The maps are not the level set's: without their block, loading leaves the
    // map empty instead of unpacking the same block for every level.
    content.map_block = {};
    const auto pc = std::make_unique<zog::Pc>();
    pc->scan_out_on_demand(true);
    const auto p = std::make_unique<zog::Program>(*pc, content);
    pc->bios().set_video_mode(0x13);
    zog::set_game_display(*pc, p->display);
    zog::NoGameScreens none;
    for (int mode = 0; mode < 2; ++mode) {
        p->game.player_count = uint16_t(mode + 1);
        const uint16_t levels = zog::levels_of_mode(*p);
        for (uint16_t i = 0; i < levels; ++i) {
            const zog::LevelRecord level = set.level_record(set.level_ref(mode, i));
            read_level(set, level);
            inside(set.title(level.title()), image);
            inside(set.code(mode, i), image);

            zog::GameState& g = p->game;
            g.player_count = uint16_t(mode + 1);
            g.level_index = i;
            g.lives = 3;
            g.fare_multiplier = 1;
            if (i < kLevelsPlayed) {
                zog::set_up_level(*p, none);
                play(*p, kFramesPlayed);
            } else {
                zog::load_level(*p);
            }
            ended(g.passengers.pass_class);
            ended(g.objects.obj_class);
        }
    }
    return 0;
}
