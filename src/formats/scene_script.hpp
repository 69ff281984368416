#pragma once
// The scripts of the animated scenes. An ActorScript is s16 x, s16 y (pixels),
// u16 speed (frames per step), u16 handler, then commands: a word s >= 0 with
// s8 dx, s8 dy (show sprite s, 0x7FFF nothing, and move by dx/8, dy/8 pixel),
// a word -n (the commands up to the loop end run n times in all) or 0x8000
// (loop end; outside a loop the script's end). A SequenceScript is a list of
// 16-bit references to ActorScripts ended by 0xFFFF, at most 15.
//
// The compiled block: one u16 reference per scene, in SceneId order, to its
// SequenceScript; every reference is a byte offset into the block, little-endian.
#include <array>
#include <cstdint>
#include <span>

namespace zog {

enum class SceneId : uint8_t { title, parade, finale, game_opening };
inline constexpr size_t kSceneCount = 4;

enum class ActorHandler : uint16_t { none = 0, end_on_hidden = 1, clip_logo_width = 2 };
inline constexpr size_t kActorHandlers = 3;

inline constexpr size_t kMaxActors = 15;
inline constexpr uint16_t kSceneListEnd = 0xFFFF;
inline constexpr uint16_t kLoopEnd = 0x8000;
inline constexpr int16_t kHiddenSprite = 0x7FFF;
inline constexpr size_t kActorHeaderBytes = 8;

// Bounds-safe reading of a scene block: a word beyond its end reads as the
// script's end, a reference beyond it as an empty list.
class SceneScripts {
  public:
    explicit SceneScripts(std::span<const uint8_t> block) : block_(block) {}

    uint16_t word(size_t at) const;
    int8_t byte(size_t at) const;
    // The ActorScript references of a scene, up to its end mark (at most 15).
    size_t actors(SceneId scene, std::array<uint16_t, kMaxActors>& out) const;

  private:
    std::span<const uint8_t> block_;
};

// The run-time state of one figure.
struct Actor {
    uint16_t position = 0;  // next command to read
    uint16_t loop_start = 0;
    int16_t loop_count = 0;  // 0 no loop, else -(passes still to start)
    int16_t finished = 0;    // -1 once the script has ended
    int16_t fine_x = 0, fine_y = 0;
    int16_t px = 0, py = 0;
    int16_t old_px = 0, old_py = 0;
    uint16_t countdown = 0;
    uint16_t speed = 0;
    int16_t sprite = -1;
    int16_t old_sprite = -1;
    ActorHandler handler = ActorHandler::none;
};

// Sets up a figure at the start of its script.
Actor start_actor(const SceneScripts& scripts, uint16_t script);
// One frame of a figure's script: true when it took a step (its handler runs then).
bool advance_actor(const SceneScripts& scripts, Actor& a);

}  // namespace zog
