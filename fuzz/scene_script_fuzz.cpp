// Arbitrary scene blocks: every figure of every scene runs its script for a
// while; reading stays inside the block (ASan) and a figure that has ended
// stays ended. Each scene is then played by the scenes' own code, its figures
// stepped, drawn and erased frame after frame, their handlers run.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "display/display.hpp"
#include "formats/scene_script.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "shell/scenes.hpp"
#include "state/content.hpp"
#include "state/object_tables.hpp"

namespace {

constexpr int kFramesPlayed = 150;

void play_scene(zog::Program& p, const zog::SceneScripts& scripts, zog::SceneId scene) {
    zog::FrontEnd& f = p.front_end;
    std::array<uint16_t, zog::kMaxActors> refs{};
    f.actor_count = scripts.actors(scene, refs);
    for (size_t i = 0; i < f.actor_count; ++i) f.actors[i] = zog::start_actor(scripts, refs[i]);
    for (zog::Actor& a : f.actors) a.sprite = a.old_sprite = zog::kNoSprite;
    for (int frame = 0; frame < kFramesPlayed; ++frame) {
        zog::erase_actors(p);
        zog::step_actors(p);
        zog::draw_actors(p);
        if (f.title_logo_width > zog::kTitleLogoWidth) std::abort();
    }
}

}  // namespace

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

    zog::Content content = zog::builtin_content();
    content.scene_scripts = std::span<const uint8_t>(data, size);
    const auto pc = std::make_unique<zog::Pc>();
    const auto p = std::make_unique<zog::Program>(*pc, content);
    pc->scan_out_on_demand(true);
    zog::set_game_display(*pc, p->display);
    p->game.water_y = 180;
    for (size_t scene = 0; scene < zog::kSceneCount; ++scene)
        play_scene(*p, scripts, zog::SceneId(scene));
    return 0;
}
