/*
 * Checks a tree that drops one item of its list for each stone that strikes it, until the list
 * runs out. The tests put the stone back on the tree's corner, play a frame, and read the tree's
 * state, the stone's rebound and the item table. A strike takes the tree from swaying to
 * recovering, and from there it goes back to swaying or, after the last item, to bare.
 */
#include "objects/tree.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "objects/objects_fixture.hpp"
#include "state/state_slots.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::Play;

constexpr uint16_t id(ItemClassId c) {
    return uint16_t(c);
}

// Out of numeric order, so a tree that merely counted up through the food classes would fail.
const std::vector<uint16_t> kNineFoods = {
    id(ItemClassId::food_1), id(ItemClassId::food_9), id(ItemClassId::food_6),
    id(ItemClassId::food_8), id(ItemClassId::food_7), id(ItemClassId::food_2),
    id(ItemClassId::food_5), id(ItemClassId::food_4), id(ItemClassId::food_3)};

// A tree on platform 0 and a stone lying on platform 1.
FixtureLevel tree_level() {
    FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::tree), 0, 0}};
    l.tree_items = kNineFoods;
    return l;
}

// The stone falling onto the tree's corner with speed vy (before this frame's gravity).
void stone_on_tree(Play& play, int16_t vy = 0, int16_t vx = 0) {
    PassengerTable& t = play.pass();
    t.pass_handler[0] = stone::stone_falling;
    t.pass_x[0] = play.obj().obj_x[0];
    t.pass_y[0] = play.obj().obj_y[0];
    t.pass_timer[0] = vx;
    t.pass_vy[0] = vy;
}

TEST(Tree, GivesTheNineItemsOfItsListOneAStrikeAndThenStaysBare) {
    Play play(tree_level());
    std::vector<uint16_t> released;
    for (int strike = 0; strike < 9; ++strike) {
        SCOPED_TRACE(strike);
        ASSERT_GE(play.until_object(0, "swaying", 300), 0);
        // The tree looks for a stone once in six frames, so seven tries are sure to meet a look.
        // The stone is put back each time because every frame moves it.
        for (int n = 0; n < 7 && play.object_state(0) != "recovering"; ++n) {
            stone_on_tree(play);
            play.frame();
        }
        ASSERT_EQ(play.object_state(0), "recovering");
        EXPECT_EQ(play.obj().obj_sprite[0], 232);
        released.push_back(play.items().item_class[11]);
        // Frees the slot, so that the next strike's item is found in slot 11 again.
        play.items().item_sprite[11] = -1;
    }
    EXPECT_EQ(released, kNineFoods);
    EXPECT_EQ(play.until_object(0, "bare"), 210);
    // Twelve frames span two of the tree's six-frame rounds, so a bare tree that still looked for
    // stones would be caught.
    for (int n = 0; n < 12; ++n) {
        stone_on_tree(play);
        play.frame();
        EXPECT_GE(play.pass().pass_vy[0], 0);  // it passes the bare tree by
    }
    EXPECT_EQ(play.object_state(0), "bare");
    EXPECT_EQ(play.obj().obj_sprite[0], 232);
    EXPECT_EQ(play.items().item_sprite[11], -1);
}

TEST(Tree, LooksForAStoneOnlyAtEverySixthFrame) {
    for (int before = 0; before <= 6; ++before) {
        SCOPED_TRACE(before);
        Play play(tree_level());
        play.frames(before);
        stone_on_tree(play);
        play.frame();
        EXPECT_EQ(play.object_state(0), before % 6 == 0 ? "recovering" : "swaying");
    }
}

TEST(Tree, TheStoneBouncesAtHalfSpeedAndTheItemLeavesWithTheStonesMotion) {
    Play play(tree_level());
    stone_on_tree(play, 38, 64);
    play.frame();
    const PassengerTable& s = play.pass();
    const ItemTable& t = play.items();
    EXPECT_EQ(s.pass_vy[0], -20);  // -(38 + 2) / 2
    EXPECT_EQ(s.pass_sprite[0], 546);
    EXPECT_EQ(class_name(t.item_class[11]), "food_1");
    EXPECT_EQ(t.item_vx[11], 64);
    // Launch 14 plus a quarter of the stone's new upward speed, then a frame of flight.
    EXPECT_EQ(t.item_vy[11], -(14 + 5) + 3);
    // Measured from where the stone is after its own move: the item starts 8 pixels to its left
    // and 8 above (16 * 16 = 256 fine units), then flies one frame at its new speed.
    EXPECT_EQ(t.item_x[11], s.pass_x[0] - 8 * 32 + 64);
    EXPECT_EQ(t.item_y[11], s.pass_y[0] - 16 * 16 + t.item_vy[11]);
}

TEST(Tree, AFullItemTableLosesTheItemButTheListMovesOn) {
    Play play(tree_level());
    // A sprite other than -1 marks a slot as taken, so no slot is left for the item.
    play.items().item_sprite.fill(296);
    play.items().item_class.fill(id(ItemClassId::extra_life));
    stone_on_tree(play);
    play.frame();
    ASSERT_EQ(play.object_state(0), "recovering");
    // obj_data locates the tree's next list entry in the level set. The lost item was food_1, so
    // it must now be at food_9, the second.
    EXPECT_EQ(LevelSet(play.p().content.level_set).word(play.obj().obj_data[0]),
              id(ItemClassId::food_9));
}

}  // namespace
}  // namespace zog
