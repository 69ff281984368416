/*
 * Follows passengers through a whole trip: stepping out, waiting, calling, boarding, riding,
 * paying and walking off, and through what happens when a craft or the water takes them off their
 * platform. The helpers bring passenger 0 to a known state, then a test moves crafts or water and
 * counts frames until the next state. Crafts are moved by hand between frames and otherwise stay
 * put. Platforms record their passenger in plat_occupant, crafts carry the cargo fields, and the
 * shared game state holds score, multiplier and deliveries left.
 */
#include "objects/passengers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "objects/crafts_near.hpp"
#include "objects/objects_fixture.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::kDoorX0;
using test::kDoorX1;
using test::kPlatformRow;
using test::kWaitX0;
using test::Play;

constexpr uint16_t kMan = uint16_t(ObjectClassId::man);
constexpr uint16_t kLady = uint16_t(ObjectClassId::lady);
constexpr uint16_t kGranny = uint16_t(ObjectClassId::granny);

// The pairs give a class and a start platform; their order decides the slots, and the routes stay
// those of the fixture.
FixtureLevel with_passengers(std::vector<std::pair<uint16_t, int16_t>> passengers) {
    FixtureLevel l;
    l.passengers = std::move(passengers);
    return l;
}

// Runs until passenger 0 stands idle at the waiting point of platform 0.
void wait_at_waiting_point(Play& play) {
    ASSERT_GE(play.until_passenger(0, "waiting"), 0);
    // The waiting state begins before the passenger has reached its spot; pass_aux becomes 1 once
    // it is there. A failed ASSERT in a helper leaves just the helper, so the calling test runs
    // on.
    for (int n = 0; n < 400 && play.pass().pass_aux[0] != 1; ++n) play.frame();
    ASSERT_EQ(play.pass().pass_aux[0], 1);
}

// Passenger 0 boards craft 0 at platform 0's door; the craft then flies off.
void board_craft_0(Play& play) {
    play.park(0, 0, kDoorX0);
    // The frame that starts the riding state has been played when this returns, so the callers
    // count frames of riding from the next one.
    ASSERT_GE(play.until_passenger(0, "riding"), 0);
    play.away(0);
}

TEST(Passengers, TwoOnOneStartPlatformComeOutLowerSlotFirstAndTheOtherOnceItHasBoarded) {
    Play play(with_passengers({{kMan, 0}, {kLady, 0}}));
    // Both waits (10 ticks) end together; the lower slot takes the platform.
    ASSERT_EQ(play.until_passenger(0, "appearing"), 15);
    EXPECT_EQ(play.passenger_state(1), "delay");
    EXPECT_EQ(play.g().platforms.plat_occupant[0], 0);
    play.park(0, 0, kWaitX0);
    // The man gives up the platform when he boards, and the lady's higher slot finds it free later
    // in that pass.
    ASSERT_GT(play.until_passenger(0, "riding"), 0);
    // In the pass in which the man boards, the lady steps out; she shows from the next frame.
    EXPECT_EQ(play.passenger_state(1), "appearing");
    EXPECT_EQ(play.pass().pass_sprite[1], -1);
    EXPECT_EQ(play.g().platforms.plat_occupant[0], 1);
    play.frame();
    EXPECT_EQ(play.pass().pass_sprite[1], 327);
}

TEST(Passengers, ARouteOfOneStepFinishesInTheSetUpPassBeforeTheFirstFrame) {
    struct Case {
        uint8_t deliveries;
        uint8_t left;
        bool won;
    };
    // A single step names a start but no destination, so the passenger is done during set-up. One
    // delivery goes to 0 and wins, with a fade of -2. With 0 deliveries the count stays at 0
    // instead of wrapping round, and the level is not won.
    for (const Case k : {Case{1, 0, true}, Case{2, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(int(k.deliveries));
        FixtureLevel l;
        l.routes = {{{0, 5}}};
        l.deliveries = k.deliveries;
        Play play(l);
        EXPECT_EQ(play.passenger_state(0), "finished");
        EXPECT_EQ(play.pass().pass_sprite[0], -1);
        EXPECT_EQ(play.g().deliveries_left, k.left);
        EXPECT_EQ(int8_t(play.g().level_result), k.won ? -2 : 0);
        EXPECT_EQ(play.g().fade_step, k.won ? -2 : 2);
        EXPECT_EQ(play.frame(), !k.won);  // a won level ends at its first frame
    }
}

TEST(Passengers, ACraftHitsAPassengerWhenTheirBoxesOverlapEdgesIncluded) {
    Play play(2);
    wait_at_waiting_point(play);
    const int16_t x = play.pass().pass_x[0], y = play.pass().pass_y[0];
    // The man's box: 4 pixels either side of x + 8, 8 rows up from his feet
    // (y + 10); the craft's: 5 to 26 pixels right of it, 20 rows down.
    struct Case {
        int dx, dy;  // of craft 1's top-left from the man's, fine units
        bool hit;
    };
    // With dx 7 the craft's left side is at 5 + 7 = 12, the right side of the man's box, so they
    // touch. With dx -22 its right side is at 26 - 22 = 4, the man's left side. With dy -18 its
    // bottom is on row 2, the top of his box.
    for (const Case k :
         {Case{7 * 32, 0, true}, Case{7 * 32 + 1, 0, false}, Case{-22 * 32, 0, true},
          Case{-22 * 32 - 1, 0, false}, Case{0, 10 * 32, true}, Case{0, 10 * 32 + 1, false},
          Case{0, -18 * 32, true}, Case{0, -18 * 32 - 1, false}}) {
        SCOPED_TRACE(k.dx * 1000 + k.dy);
        play.away(0);
        play.place(1, x + k.dx, y + k.dy);
        EXPECT_EQ(craft_hits_passenger(play.p(), 0), k.hit ? 1 : kNoPlayer);
        play.place(0, x + k.dx, y + k.dy);
        EXPECT_EQ(craft_hits_passenger(play.p(), 0), k.hit ? 0 : kNoPlayer);  // player 0 first
    }
}

TEST(Passengers, AFlyingCraftKnocksAWaitingPassengerOffAStandingOneDoesNot) {
    enum Craft { away, flying_over, standing_over_loaded };
    struct Case {
        uint16_t players;
        Craft craft0, craft1;
        bool knocked;
    };
    // In the third case craft 1 flies over the passenger, but craft 0 stands there too. The hit
    // test names player 0 first, so the standing craft decides and the passenger stays.
    for (const Case k :
         {Case{1, flying_over, away, true}, Case{1, standing_over_loaded, away, false},
          Case{2, standing_over_loaded, flying_over, false}, Case{2, away, flying_over, true}}) {
        SCOPED_TRACE(int(k.craft0) * 10 + int(k.craft1));
        Play play(k.players);
        wait_at_waiting_point(play);
        const int16_t x = play.pass().pass_x[0];
        for (int player = 0; player < k.players; ++player) {
            switch (player == 0 ? k.craft0 : k.craft1) {
                case away:
                    play.away(player);
                    break;
                case flying_over:  // where a craft standing at the waiting point would be
                    play.park(player, 0, kWaitX0);
                    // Position and speed are the same as for a parked craft; craft_platform alone
                    // makes it count as flying.
                    play.crafts().craft_platform[size_t(player)] = -1;
                    break;
                case standing_over_loaded:
                    play.park(player, 0, kWaitX0);
                    // An empty craft standing here would make him call, and the test could not
                    // expect the waiting state.
                    play.load(player, 2);
                    break;
            }
        }
        play.frame();
        EXPECT_EQ(play.passenger_class(0), k.knocked ? "man_in_water" : "man");
        EXPECT_EQ(play.passenger_state(0), k.knocked ? "falling" : "waiting");
        EXPECT_EQ(play.g().platforms.plat_occupant[0], k.knocked ? -1 : 0);
        EXPECT_EQ(play.pass().pass_x[0], x);  // it falls from where it stood
    }
}

TEST(Passengers, KnockedOffItFallsPastThePlatformsIntoTheWaterAndRisesToFloat) {
    Play play;
    wait_at_waiting_point(play);
    // Row 170 lies well below the platform's row 120, so the water cannot sweep him away before
    // the craft knocks him off.
    play.flood(170);
    play.park(0, 0, kWaitX0);
    play.crafts().craft_platform[0] = -1;
    play.frame();
    ASSERT_EQ(play.passenger_state(0), "falling");
    play.away(0);
    int deepest = 0;
    for (int n = 0; n < 500 && play.passenger_state(0) == "falling"; ++n) {
        play.frame();
        deepest = std::max(deepest, play.pass().pass_y[0] >> 5);
    }
    EXPECT_EQ(play.passenger_state(0), "floating");
    // He floats with his sprite's top 3 rows above the line, on row 167, so a top below row 173
    // shows that he went well under first.
    EXPECT_GT(deepest - 3, 170);  // under the line before it surfaces
    EXPECT_EQ(play.pass().pass_y[0], (170 - 3) * 32);
}

TEST(Passengers, AFlyingCraftKnocksOffACallingOrPuzzledPassengerToo) {
    for (const bool puzzled : {false, true}) {
        SCOPED_TRACE(puzzled);
        Play play(2);
        wait_at_waiting_point(play);
        // Player 1 lands at the platform's far end, out of the passenger's reach.
        play.park(1, 0, 25);
        play.frame();
        if (puzzled) {
            // A loaded craft arriving during a call is what puzzles him; it stands at 22, clear of
            // his box.
            play.park(0, 0, 22);
            play.load(0, 3);
            play.frame();
        }
        EXPECT_EQ(play.passenger_state(0), puzzled ? "puzzled" : "calling");
        play.park(0, 0, kWaitX0);
        play.crafts().craft_platform[0] = -1;
        play.frame();
        EXPECT_EQ(play.passenger_class(0), "man_in_water");
    }
}

TEST(Passengers, WaterUpToHalfTheirHeightSweepsThemAwayAndTheyRiseToFloat) {
    // He is 10 rows tall with his feet on row 120, so half his height is row 115. Water on row 116
    // leaves him waiting, one row more sweeps him away.
    for (const int16_t row : {116, 115}) {
        SCOPED_TRACE(row);
        Play play;
        wait_at_waiting_point(play);  // feet on row 120, sprite's top on row 110
        play.flood(row);
        play.frame();
        if (row == 116) {
            EXPECT_EQ(play.passenger_state(0), "waiting");
            continue;
        }
        EXPECT_EQ(play.passenger_class(0), "man_in_water");
        EXPECT_EQ(play.pass().pass_y[0], (115 + 10) * 32);  // the land class's height below
        EXPECT_EQ(play.g().platforms.plat_occupant[0], -1);
        ASSERT_GT(play.until_passenger(0, "floating"), 0);
        EXPECT_EQ(play.pass().pass_y[0], (115 - 3) * 32);
        play.flood(100);  // it rides the water line
        play.frame();
        EXPECT_EQ(play.pass().pass_y[0], (100 - 3) * 32);
    }
}

TEST(Passengers, ALoadedCraftLandingMakesTheCallerPuzzledFor140Frames) {
    for (const bool empty_craft_stays : {true, false}) {
        SCOPED_TRACE(empty_craft_stays);
        Play play(2);
        wait_at_waiting_point(play);
        play.park(1, 0, 25);
        play.frame();
        ASSERT_EQ(play.passenger_state(0), "calling");
        // The bubble is 268 plus the index of the destination platform, here 1.
        EXPECT_EQ(play.pass().pass_bubble[0], 268 + 1);
        // Player 0, the first in order, lands with a passenger on board.
        play.park(0, 0, 78);
        play.load(0, 2);
        play.frame();
        EXPECT_EQ(play.passenger_state(0), "puzzled");
        EXPECT_EQ(play.pass().pass_bubble[0], 274);
        // What follows the puzzled state depends on the crafts standing there when it ends: an
        // empty one makes him call again, otherwise he goes back to waiting without a bubble.
        if (!empty_craft_stays) play.away(1);
        play.frames(139);
        EXPECT_EQ(play.passenger_state(0), "puzzled");
        play.frame();
        EXPECT_EQ(play.passenger_state(0), empty_craft_stays ? "calling" : "waiting");
        EXPECT_EQ(play.pass().pass_bubble[0], empty_craft_stays ? 269 : -1);
    }
}

TEST(Passengers, ACallLasts140FramesAndShowsTheDestinationsBubble) {
    Play play;
    wait_at_waiting_point(play);
    play.park(0, 0, 78);
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "calling");
    // The call began in the frame just played; 139 more keep it and the 140th ends it.
    play.frames(139);
    EXPECT_EQ(play.passenger_state(0), "calling");
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "walk_to_craft");
    EXPECT_EQ(play.pass().pass_bubble[0], -1);
}

TEST(Passengers, AWalkingPassengerTurnsToALoadedCraftOfALowerPlayerAndReplacesItsCargo) {
    Play play(2);
    play.park(1, 0, 78);
    ASSERT_GT(play.until_passenger(0, "walk_to_craft"), 0);
    play.frames(20);
    // He is walking right towards craft 1 at 78. Craft 0 now lands on the other side and takes
    // precedence by its lower number, although it is loaded.
    play.park(0, 0, 40);
    play.load(0, 2);
    CraftTable& c = play.crafts();
    // Values unlike those of the new passenger, so that a field left over from the old cargo would
    // show up below.
    c.cargo_destination[0] = 5;
    c.cargo_fare[0] = 999;
    c.cargo_min_fare[0] = 100;
    ASSERT_GT(play.until_passenger(0, "riding", 400), 0);
    // While riding, pass_aux holds the number of the craft boarded, unlike in the waiting state,
    // where 1 means that the waiting point is reached.
    EXPECT_EQ(play.pass().pass_aux[0], 0);
    EXPECT_EQ(c.cargo_icon[0], 1);
    EXPECT_EQ(c.cargo_destination[0], 2);  // platform 1's number
    EXPECT_EQ(c.cargo_fare[0], 1100);
    EXPECT_EQ(c.cargo_min_fare[0], 300);
    EXPECT_EQ(c.cargo_icon[1], 0);
    EXPECT_EQ(play.g().platforms.plat_occupant[0], -1);
}

TEST(Passengers, TheFareFallsByOnePerFrameOfRidingDownToItsMinimum) {
    struct Case {
        int frames;  // in riding, the frame of arrival included
        uint8_t multiplier;
        uint32_t paid;
    };
    // The fare starts at 1100 and never drops under 300: 150 frames leave 950 and 800 frames leave
    // exactly 300. The multiplier applies to what is left, so 150 frames at 2 pay 1900 and 1200
    // frames at 3 pay 900.
    for (const Case k : {Case{1, 1, 1099}, Case{150, 1, 950}, Case{800, 1, 300}, Case{801, 1, 300},
                         Case{1200, 1, 300}, Case{150, 2, 1900}, Case{1200, 3, 900}}) {
        SCOPED_TRACE(k.frames);
        Play play;
        board_craft_0(play);
        play.g().fare_multiplier = k.multiplier;
        play.g().difficulty = 2;
        // One frame less than the case says, because the frame of arrival below also lowers the
        // fare.
        play.frames(k.frames - 1);
        play.park(0, 1, kDoorX1);
        play.frame();
        EXPECT_EQ(play.passenger_state(0), "walk_off");
        EXPECT_EQ(play.g().score, k.paid);
        EXPECT_EQ(play.crafts().cargo_icon[0], 0);
        EXPECT_EQ(play.crafts().cargo_destination[0], 0);
    }
}

TEST(Passengers, AFastDeliveryBelowTheMultiplierLimitOffersABonusToken) {
    struct Case {
        int frames;
        uint8_t multiplier;
        uint16_t difficulty;  // limits 3, 9, 99
        bool token;
    };
    // The ride must be shorter than 200 frames and the multiplier below its limit. At difficulty
    // 1, with limit 9, a multiplier of 8 earns a token and 9 does not.
    for (const Case k : {Case{199, 1, 1, true}, Case{200, 1, 1, false}, Case{199, 8, 1, true},
                         Case{199, 9, 1, false}, Case{50, 3, 0, false}, Case{50, 98, 2, true}}) {
        SCOPED_TRACE(k.frames * 1000 + k.multiplier);
        Play play;
        board_craft_0(play);
        play.g().fare_multiplier = k.multiplier;
        play.g().difficulty = k.difficulty;
        play.frames(k.frames - 1);
        play.park(0, 1, kDoorX1);
        play.frame();
        const ItemTable& t = play.items();
        if (!k.token) {
            EXPECT_EQ(t.item_sprite[11], -1);
            continue;
        }
        EXPECT_EQ(class_name(t.item_class[11]), "multiplier_token");
        EXPECT_EQ(t.item_sprite[11], 297);
        // Thrown from the craft's middle, then one frame of flight.
        EXPECT_EQ(t.item_x[11], play.crafts().craft_x[0] + 512 - 256);
        EXPECT_EQ(t.item_vy[11], -57 + 3);
        // The delivery just offers the token; the multiplier rises when a craft collects it.
        EXPECT_EQ(play.g().fare_multiplier, k.multiplier);
    }
}

TEST(Passengers, AlightingWalksToTheDoorVanishesAndFinishesTheRoute) {
    Play play;
    board_craft_0(play);
    play.park(0, 1, 250);
    play.frame();
    EXPECT_EQ(play.g().fare_display_reset, 1);
    // From 16 pixels right of the craft's left edge to the door at 290.
    EXPECT_EQ(play.pass().pass_x[0], (250 - 8) * 32);
    // A pixel at each animation step, the first in walk_off's first frame.
    EXPECT_EQ(play.until_passenger(0, "vanishing"), 39 * 7 + 1);
    // Reaching the door is not yet a delivery; the count drops when he has vanished completely.
    EXPECT_EQ(play.g().deliveries_left, 1);
    EXPECT_EQ(play.until_passenger(0, "finished"), 8 * 7 + 1);  // nine vanish sprites
    EXPECT_EQ(play.g().deliveries_left, 0);
    EXPECT_EQ(int8_t(play.g().level_result), -2);
}

// Each class swept into the water at the waiting point of platform 0.
void swept_into_water(Play& play) {
    wait_at_waiting_point(play);
    // Row 112 is above row 115, half his height, so the next frame sweeps him off the platform.
    play.flood(112);
    ASSERT_GT(play.until_passenger(0, "floating"), 0);
}

TEST(Passengers, RescuedFromTheWaterAManPays300AndALady400HoweverLongTheRide) {
    struct Case {
        uint16_t class_id;
        uint32_t fare;
    };
    for (const Case k : {Case{kMan, 300}, Case{kLady, 400}}) {
        SCOPED_TRACE(k.fare);
        Play play(with_passengers({{k.class_id, 0}}));
        swept_into_water(play);
        play.g().fare_multiplier = 2;
        play.float_craft(0, 40);
        play.frame();
        EXPECT_EQ(play.passenger_state(0), "calling_in_water");
        ASSERT_GT(play.until_passenger(0, "riding", 400), 0);
        // Boarding turns the class in the water back into the one on land, which the walk to the
        // door needs after landing.
        EXPECT_EQ(class_name(play.pass().pass_class[0]), k.class_id == kMan ? "man" : "lady");
        EXPECT_EQ(play.crafts().cargo_fare[0], int16_t(k.fare));
        EXPECT_EQ(play.crafts().cargo_icon[0], k.class_id == kMan ? 1 : 2);
        play.away(0);
        play.frames(500);
        play.park(0, 1, kDoorX1);
        play.frame();
        // 500 frames of riding take nothing off: the man pays 2 * 300 and the lady 2 * 400.
        EXPECT_EQ(play.g().score, 2 * k.fare);
    }
}

TEST(Passengers, InTheWaterOnlyAnEmptyCraftRestingOnTheLineIsCalled) {
    struct Case {
        int16_t cargo;
        int16_t vy;
        int16_t row_offset;  // of the craft's top above the water line
        bool calls;
    };
    // Resting means a top exactly 18 rows above the line and no vertical speed. The other cases
    // break one condition at a time: a speed of 64, a cargo, and a craft one row too low.
    for (const Case k : {Case{0, 0, 18, true}, Case{0, 64, 18, false}, Case{2, 0, 18, false},
                         Case{0, 0, 17, false}}) {
        SCOPED_TRACE(k.cargo * 100 + k.vy + k.row_offset);
        Play play;
        swept_into_water(play);
        play.place(0, 40 * 32, (play.g().water_y - k.row_offset) * 32, 0, k.vy);
        play.load(0, k.cargo);
        play.frame();
        EXPECT_EQ(play.passenger_state(0), k.calls ? "calling_in_water" : "floating");
    }
}

TEST(Passengers, OnceCallingAnyCraftOnTheLineKeepsTheCallButOnlyAnEmptyOneIsSwumTo) {
    Play play;
    swept_into_water(play);
    play.float_craft(0, 40);
    play.frame();
    ASSERT_EQ(play.passenger_state(0), "calling_in_water");
    // Cargo and speed would both have prevented a call from starting, but they do not end one that
    // is running.
    play.load(0, 3);
    play.crafts().craft_vy[0] = 100;
    play.frames(139);
    EXPECT_EQ(play.passenger_state(0), "calling_in_water");
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "swim_to_craft");
    // The search for an empty craft takes place in the swimming state, so he swims for one frame
    // before he is puzzled.
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "puzzled_in_water");  // nobody to swim to
    EXPECT_EQ(play.pass().pass_bubble[0], 274);
    play.frames(139);
    EXPECT_EQ(play.passenger_state(0), "puzzled_in_water");
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "drowning");
    play.away(0);
    ASSERT_GT(play.until_passenger(0, "finished"), 0);
    EXPECT_EQ(play.pass().pass_sprite[0], -1);
    EXPECT_EQ(play.g().deliveries_left, 1);  // the route is lost
}

TEST(Passengers, AGrannyInTheWaterNeverCallsAndDrownsAfter140Frames) {
    Play play(with_passengers({{kGranny, 0}}));
    swept_into_water(play);
    // An empty craft resting on the line would make a man call, so her staying afloat shows that
    // the class decides.
    play.float_craft(0, 40);
    play.frames(139);
    EXPECT_EQ(play.passenger_state(0), "floating");
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "drowning");
    ASSERT_GT(play.until_passenger(0, "finished"), 0);
    EXPECT_EQ(play.g().deliveries_left, 1);
}

TEST(Passengers, AFloatingManDrownsAfterItsFloatTime) {
    Play play;
    swept_into_water(play);
    // A man lasts 700 frames, five times as long as the granny's 140.
    play.frames(699);
    EXPECT_EQ(play.passenger_state(0), "floating");
    play.frame();
    EXPECT_EQ(play.passenger_state(0), "drowning");
}

TEST(Passengers, EveryDestinationFromIndex5UpShowsTheSameBubble) {
    for (const uint16_t to : {1, 4, 5, 8}) {
        SCOPED_TRACE(to);
        FixtureLevel l;
        // Index 8 needs nine platforms; the added ones are copies of platform 1 and serve just as
        // destinations.
        l.platforms.resize(9, l.platforms[1]);
        l.routes = {{{0, 10}, {to, 0}}};
        Play play(l);
        play.park(0, 0, 78);
        ASSERT_GE(play.until_passenger(0, "calling"), 0);
        // Destinations 1 and 4 give 269 and 272, while 5 and 8 both give 273. Without that limit,
        // index 6 would reach 274, the puzzled bubble.
        EXPECT_EQ(play.pass().pass_bubble[0], to >= 5 ? 273 : 268 + to);
    }
}

TEST(Passengers, ANextTripStartsFromThePlatformJustReachedAfterItsWait) {
    FixtureLevel l;
    // A step is a platform and the wait there in ticks. The middle step ends the first trip and
    // starts the second.
    l.routes = {{{0, 10}, {1, 100}, {0, 0}}};
    l.deliveries = 1;
    Play play(l);
    board_craft_0(play);
    play.park(0, 1, 250);
    ASSERT_GT(play.until_passenger(0, "delay"), 0);
    EXPECT_EQ(play.pass().pass_from[0], 1);
    EXPECT_EQ(play.pass().pass_to[0], 0);
    // 100 ticks become 150 frames.
    EXPECT_EQ(play.pass().pass_timer[0], 150);
    // Reaching a stop in the middle of the route does not count as a delivery, or the single one
    // needed would already have won the level.
    EXPECT_EQ(play.g().deliveries_left, 1);
    EXPECT_EQ(play.until_passenger(0, "appearing"), 150);
    // He comes out at the door of platform 1, with his sprite centred on it, and not where he left
    // the craft.
    EXPECT_EQ(play.pass().pass_x[0], (kDoorX1 - 8) * 32);
    EXPECT_EQ(play.pass().pass_y[0], (kPlatformRow - 10) * 32);
}

}  // namespace
}  // namespace zog
