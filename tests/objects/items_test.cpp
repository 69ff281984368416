/*
 * Follows items from being spawned through their fall and their time on a platform to being
 * collected or vanishing. drop_item puts an item into slot 11 of a fresh level, then the tests
 * play frames until it is lying and read its table entry. An item_sprite of -1 marks a free slot,
 * so it also tells that an item is gone. The collecting test then places craft 0 on the item and
 * checks the game state.
 */
#include "objects/items.hpp"

#include <gtest/gtest.h>

#include "objects/crafts_near.hpp"
#include "objects/objects_fixture.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::Play;

constexpr uint16_t id(ItemClassId c) {
    return uint16_t(c);
}

// Platform 0 spans 20 to 80 on row 120; platform 2, below it, 20 to 200 on row 180.
FixtureLevel items_level() {
    FixtureLevel l;
    l.platforms.push_back({20, 200, 240, 100, 150, 150, 3});
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    return l;
}

// An item in slot 11 dropped from rest with its reference point at x `f` and
// its bottom on row `bottom`.
void drop_item(Play& play, uint16_t class_id, int f, int bottom) {
    // spawn_item takes the item's middle and stores its top-left, 8 pixels less in both
    // directions, so the y passed here is the top row plus 8. It also adds the class's own launch
    // speed upwards; passing the negative of that launch cancels it and the item starts with speed
    // 0.
    spawn_item(play.p(), class_id, int16_t(f * 32), int16_t((bottom - 16) * 32 + 8 * 32), 0,
               int16_t(-item_class(class_id)->launch));
}

TEST(Items, LandOnAPlatformFromStrictlyAboveWithTheRightEndComparedOneFurther) {
    struct Case {
        int f, bottom;
        int row;  // the platform row it comes to lie on, 0: gone
    };
    // Platform 0 ends at 80, yet 81 still lands and 82 falls on to platform 2 at row 180. At 19
    // the item misses both platforms, which start at 20. A bottom on row 119 lands on row 120, but
    // one already on row 120 passes through.
    for (const Case k : {Case{20, 108, 120}, Case{81, 108, 120}, Case{82, 108, 180},
                         Case{19, 108, 0}, Case{50, 119, 120}, Case{50, 120, 180}}) {
        SCOPED_TRACE(k.f * 1000 + k.bottom);
        Play play(items_level());
        drop_item(play, id(ItemClassId::food_1), k.f, k.bottom);
        for (int n = 0;
             n < 300 && play.items().item_sprite[11] != -1 && play.item_state(11) != "item_lying";
             ++n)
            play.frame();
        if (k.row == 0) {
            EXPECT_EQ(play.items().item_sprite[11], -1);
            continue;
        }
        EXPECT_EQ(play.item_state(11), "item_lying");
        EXPECT_EQ(play.items().item_y[11], (k.row - 16) * 32);
    }
}

TEST(Items, ALyingItemVanishesAfter560Frames) {
    Play play(items_level());
    drop_item(play, id(ItemClassId::food_1), 50, 108);
    for (int n = 0; n < 100 && play.item_state(11) != "item_lying"; ++n) play.frame();
    ASSERT_EQ(play.item_state(11), "item_lying");
    play.frames(559);
    EXPECT_EQ(play.items().item_sprite[11], 285);
    play.frame();
    EXPECT_EQ(play.items().item_sprite[11], -1);
}

TEST(Items, CollectingFillsEnergyLivesAndTheMultiplierUpToTheirCeilings) {
    struct Case {
        ItemClassId item;
        int16_t energy;
        uint8_t lives, multiplier;
        int16_t energy_after;
        uint8_t lives_after, multiplier_after;
    };
    constexpr int16_t full = energy_full;
    // food_1 is worth 3000, as 1000 becomes 4000, but from 100 below full it adds just 100. Lives
    // stop at 99 and the multiplier at 3, and an item at its ceiling is still used up.
    for (const Case k : {Case{ItemClassId::food_1, full - 100, 3, 1, full, 3, 1},
                         Case{ItemClassId::food_1, 1000, 3, 1, 4000, 3, 1},
                         Case{ItemClassId::food_2, full - 7000, 3, 1, full, 3, 1},
                         Case{ItemClassId::food_9, 20000, 3, 1, full, 3, 1},
                         Case{ItemClassId::extra_life, 1000, 3, 1, 1000, 4, 1},
                         Case{ItemClassId::extra_life, 1000, 99, 1, 1000, 99, 1},
                         Case{ItemClassId::multiplier_token, 1000, 3, 1, 1000, 3, 2},
                         Case{ItemClassId::multiplier_token, 1000, 3, 3, 1000, 3, 3}}) {
        SCOPED_TRACE(int(k.item) + k.energy + k.lives + k.multiplier);
        Play play(items_level());
        GameState& g = play.g();
        g.difficulty = 0;  // multiplier limit 3
        drop_item(play, id(k.item), 50, 108);
        // A craft on an item in flight does not collect it.
        play.place(0, play.items().item_x[11], play.items().item_y[11]);
        play.frame();
        EXPECT_EQ(play.item_state(11), "item_flying");
        // The craft has to leave before the item lands, or it would collect it before the values
        // below are set.
        play.away(0);
        for (int n = 0; n < 100 && play.item_state(11) != "item_lying"; ++n) play.frame();
        ASSERT_EQ(play.item_state(11), "item_lying");
        // Set right before the collecting frame, so that nothing during the fall can change the
        // starting values.
        g.energy = k.energy;
        g.lives = k.lives;
        g.fare_multiplier = k.multiplier;
        play.place(0, play.items().item_x[11], play.items().item_y[11]);
        play.frame();
        EXPECT_EQ(play.items().item_sprite[11], -1);
        EXPECT_EQ(g.energy, k.energy_after);
        EXPECT_EQ(g.lives, k.lives_after);
        EXPECT_EQ(g.fare_multiplier, k.multiplier_after);
        EXPECT_EQ(g.score, 0u);
    }
}

TEST(Items, ACraftTouchesAnItemWithinFixedHalfSizesOf3) {
    Play play(items_level());
    drop_item(play, id(ItemClassId::food_1), 50, 108);
    const int16_t x = play.items().item_x[11], y = play.items().item_y[11];
    struct Case {
        int dx, dy;  // of the craft's top-left from the item's, fine units
        bool hit;
    };
    // The craft's box runs from 5 to 26 pixels right of its corner and 20 rows down. The item's
    // runs from 5 to 11 pixels and from row 10 to row 16 of its own corner. With dx 6 the craft's
    // left side is at 11 and just touches; with dx -21 its right side is at 5.
    for (const Case k :
         {Case{6 * 32, 0, true}, Case{6 * 32 + 1, 0, false}, Case{-21 * 32, 0, true},
          Case{-21 * 32 - 1, 0, false}, Case{0, 16 * 32, true}, Case{0, 16 * 32 + 1, false},
          Case{0, -10 * 32, true}, Case{0, -10 * 32 - 1, false}}) {
        SCOPED_TRACE(k.dx * 1000 + k.dy);
        play.place(0, x + k.dx, y + k.dy);
        EXPECT_EQ(craft_hits_item(play.p(), 11), k.hit ? 0 : kNoPlayer);
    }
}

TEST(Items, AreCreatedInTheHighestFreeSlotAndNotAtAllWhenEveryOneIsInUse) {
    Play play(items_level());
    ItemTable& t = play.items();
    // Slots 11 and 9 are taken, so the new item must go to 10 and not to a free slot further down.
    t.item_sprite[11] = 285;
    t.item_sprite[9] = 285;
    spawn_item(play.p(), id(ItemClassId::food_3), 3200, 3200, 5, 10);
    EXPECT_EQ(t.item_sprite[10], 287);
    EXPECT_EQ(class_name(t.item_class[10]), "food_3");
    EXPECT_EQ(t.item_x[10], 3200 - 256);
    EXPECT_EQ(t.item_y[10], 3200 - 256);
    EXPECT_EQ(t.item_vx[10], 5);
    // The given 10 and the launch of food_3, 28, add up and are stored as an upward, negative
    // speed.
    EXPECT_EQ(t.item_vy[10], -(10 + 28));
    t.item_sprite.fill(285);
    // A copy and not a reference, so that the comparison below would notice an item written over a
    // used slot.
    const ItemTable before = t;
    spawn_item(play.p(), id(ItemClassId::food_3), 3200, 3200, 5, 10);
    EXPECT_EQ(t.item_class, before.item_class);
    EXPECT_EQ(t.item_x, before.item_x);
}

}  // namespace
}  // namespace zog
