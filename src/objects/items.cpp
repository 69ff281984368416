#include "objects/items.hpp"

#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/falling.hpp"
#include "objects/fine.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kGravity = 3;  // 3/32 pixel per frame per frame
constexpr int16_t kLyingFrames = 560;
// The bottom row must cross the platform's row from strictly above it.
constexpr LandingRule kItemLanding{false, 1};
constexpr int16_t kHitHalfSize = 3;
constexpr uint8_t kMostLives = 99;

enum class Kind : int16_t { food = 0, extra_life = 1, bonus_token = 2 };

const ItemClass& class_of(const Program& p, size_t i) {
    return *item_class(p.game.items.item_class[i]);
}

void gone(ItemTable& t, size_t i) {
    t.item_sprite[i] = kNoSprite;
}

// Collecting gives no points and plays no sound; what is already full stays so.
void collect(GameState& g, const ItemClass& c) {
    switch (Kind(c.kind)) {
        case Kind::food: {
            const uint16_t energy = uint16_t(g.energy + c.value);
            g.energy = energy > uint16_t(energy_full) ? energy_full : int16_t(energy);
            break;
        }
        case Kind::extra_life: {
            const uint8_t lives = uint8_t(g.lives + c.value);
            g.lives = lives > kMostLives ? kMostLives : lives;
            break;
        }
        case Kind::bonus_token:
            if (g.fare_multiplier < multiplier_limit[g.difficulty]) ++g.fare_multiplier;
            break;
    }
}

}  // namespace

void spawn_item(Program& p, uint16_t class_id, int16_t x, int16_t y, int16_t vx, int16_t up) {
    const ItemClass* c = item_class(class_id);
    if (!c) return;
    ItemTable& t = p.game.items;
    for (size_t i = kItemSlots; i-- > 0;) {
        if (t.item_sprite[i] >= 0) continue;
        t.item_class[i] = class_id;
        // (x, y) becomes the middle of the sprite's width, half its height down.
        t.item_x[i] = int16_t(x - c->half_width * 32);
        t.item_y[i] = int16_t(y - c->height * 16);
        t.item_vx[i] = vx;
        t.item_vy[i] = int16_t(-(up + c->launch));
        t.item_sprite[i] = c->sprite;
        enter(t, i, item::item_flying);
        return;
    }
}

int16_t craft_hits_item(Program& p, size_t i) {
    const ItemTable& t = p.game.items;
    const ItemClass& c = class_of(p, i);
    return craft_overlapping(p.game, t.item_x[i], t.item_y[i],
                             {c.half_width, c.height, kHitHalfSize, kHitHalfSize});
}

void item_flying(Program& p, size_t i, int16_t) {
    ItemTable& t = p.game.items;
    const ItemClass& c = class_of(p, i);
    const Fall step = fall_step(p.game.platforms, t.item_x[i], t.item_y[i], t.item_vx[i],
                                t.item_vy[i], kGravity, c.half_width, c.height, kItemLanding);
    if (step == Fall::gone) return gone(t, i);
    if (step == Fall::landed) go_to_item_state(p, i, item::item_landed);
}

void item_landed(Program& p, size_t i, int16_t) {
    ItemTable& t = p.game.items;
    enter(t, i, item::item_lying);
    t.item_vx[i] = kLyingFrames;  // item_vx counts the frames left while lying
}

// Either craft collects it, flying or standing, loaded or empty.
void item_lying(Program& p, size_t i, int16_t) {
    ItemTable& t = p.game.items;
    t.item_vx[i] = int16_t(t.item_vx[i] - 1);
    if (t.item_vx[i] == 0) return gone(t, i);
    if (craft_hits_item(p, i) == kNoPlayer) return;
    collect(p.game, class_of(p, i));
    gone(t, i);
}

}  // namespace zog
