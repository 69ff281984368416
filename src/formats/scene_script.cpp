/*
 * Interprets the scene scripts, one figure at a time. The references that actors() collects go to
 * start_actor, which reads a script's header, and advance_actor then runs its commands, once per
 * frame. All state between frames is in the Actor, while the script block is only read.
 */
#include "formats/scene_script.hpp"

#include "formats/byte_order.hpp"

namespace zog {

uint16_t SceneScripts::word(size_t at) const {
    if (at + 2 > block_.size()) return kLoopEnd;
    return le16(block_, at);
}

int8_t SceneScripts::byte(size_t at) const {
    return at < block_.size() ? int8_t(block_[at]) : int8_t(0);
}

size_t SceneScripts::actors(SceneId scene, std::array<uint16_t, kMaxActors>& out) const {
    // A scene whose reference lies outside the block gets the block's size as its list, so the
    // loop below breaks at once and returns 0.
    const size_t list =
        size_t(scene) * 2 + 2 <= block_.size() ? word(size_t(scene) * 2) : block_.size();
    size_t n = 0;
    for (; n < kMaxActors; ++n) {
        const size_t at = list + n * 2;
        if (at + 2 > block_.size()) break;
        const uint16_t ref = word(at);
        if (ref == kSceneListEnd) break;
        out[n] = ref;
    }
    return n;
}

Actor start_actor(const SceneScripts& scripts, uint16_t script) {
    Actor a;
    const auto x = int16_t(scripts.word(script)), y = int16_t(scripts.word(script + 2u));
    // Fine positions count 1/32 pixel.
    a.fine_x = int16_t(x * 32);
    a.fine_y = int16_t(y * 32);
    a.px = a.old_px = x;
    a.py = a.old_py = y;
    a.speed = scripts.word(script + 4u);
    const uint16_t handler = scripts.word(script + 6u);
    a.handler = handler < kActorHandlers ? ActorHandler(handler) : ActorHandler::none;
    a.position = uint16_t(script + kActorHeaderBytes);
    // The first advance_actor call counts this down to 0 and so takes a step at once, whatever the
    // speed.
    a.countdown = 1;
    return a;
}

bool advance_actor(const SceneScripts& scripts, Actor& a) {
    a.countdown = uint16_t(a.countdown - 1);
    if (a.countdown != 0) return false;
    a.countdown = a.speed;
    // A script whose loop never ends steps on; one pass over a loop with no
    // step in it meets the loop end, so this ends.
    for (;;) {
        const uint16_t w = scripts.word(a.position);
        if (w < kLoopEnd) {
            a.sprite = int16_t(w);
            // A delta of 8 adds 32, one whole pixel. Only the fine position moves here; px and py
            // are left alone.
            a.fine_x = int16_t(a.fine_x + 4 * scripts.byte(a.position + 2u));
            a.fine_y = int16_t(a.fine_y + 4 * scripts.byte(a.position + 3u));
            a.position = uint16_t(a.position + 4);
            return true;
        }
        if (w == kLoopEnd) {
            if (a.loop_count == 0) {
                // The position stays on the loop end, so later steps finish here again.
                a.finished = -1;
                return false;
            }
            // A count word of -3 becomes -2 and -1 at the first two loop ends, which jump back,
            // and 0 at the third, which goes on: three passes.
            a.loop_count = int16_t(a.loop_count + 1);
            if (a.loop_count == 0)
                a.position = uint16_t(a.position + 2);
            else
                a.position = a.loop_start;
            continue;
        }
        a.loop_count = int16_t(w);
        a.position = uint16_t(a.position + 2);
        // There is one loop_start and one loop_count, so loops cannot nest.
        a.loop_start = a.position;
    }
}

}  // namespace zog
