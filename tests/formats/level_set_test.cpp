/*
 * Builds a small level image in memory and reads it back through LevelSet. The image begins with
 * four 16-bit offsets, two to lists of level records and two to code lists; a record points on to
 * its platforms, passengers, objects and title, and some of those point to a route or an item
 * list. Fixture keeps the offsets of these parts, so the tests can follow a pointer and compare
 * it. The last tests cover reads beyond the image and two rounding conversions.
 */
#include "formats/level_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_fixture.hpp"

namespace zog {
namespace {

using test::ImageBuilder;

// Two levels; the first record lies at an odd offset so that its odd-offset
// fields land on even addresses and the even ones on odd addresses.
struct Fixture {
    std::vector<uint8_t> image;
    // Offsets into image, noted while it is built.
    uint16_t record_a = 0, record_b = 0, platforms = 0, passengers = 0, route = 0, objects = 0,
             title = 0, items = 0;

    Fixture() {
        ImageBuilder b;
        // Room for the offsets of the two order lists and then the two code lists, each patched
        // once the place of its list is known.
        b.u16(0).u16(0).u16(0).u16(0);
        b.patch16(0, b.here());
        const size_t order0 = b.here();
        b.u16(0).u16(kListEnd);
        b.patch16(2, b.here());
        const size_t order1 = b.here();
        b.u16(0).u16(0).u16(kListEnd);
        b.patch16(4, b.here());
        b.text("KAMEN").u8(0).text("A1").u8(0).u8(kCodeListEnd);
        b.patch16(6, b.here());
        b.text("ABCDEFGHIJKLMNOPQRST").u8(0).u8(kCodeListEnd);
        b.u8(0x55);  // makes the next record's offset odd

        record_a = b.here();
        // Record bytes 2, 4 and 6 hold the platform, passenger and object offsets, and byte 10 the
        // title offset, which is refs + 8. Those parts come later in the image, so zeros stand
        // here until the patches at the end.
        const size_t refs = b.here() + 2u;
        b.u16(640).u16(0).u16(0).u16(0).u8(3).u8(0).u16(0).u8(2);
        b.u16(3200).u16(-1000).u16(-300).u16(0x7FFF).u16(8000).u16(-2).u8(5);
        record_b = b.here();
        b.u16(0).u16(0).u16(0).u16(0).u8(1).u8(0).u16(0).u8(0);
        for (int i = 0; i < 6; ++i) b.u16(0);
        b.u8(4);

        platforms = b.here();
        // The words are left, right, y, door_x, wait_x, object_x and number; the tests do not look
        // at the eighth.
        b.u16(20).u16(79).u16(117).u16(30).u16(60).u16(49).u16(1).u16(0xBEEF);
        b.u16(0).u16(303).u16(1).u16(2).u16(3).u16(4).u16(7).u16(0);
        b.u16(0x8000);  // any word with bit 15 set ends the list

        route = b.here();
        // Pairs of platform and wait. The route is written before the passengers, and the items
        // before the objects, because their offsets go into those records by value.
        b.u16(0).u16(100).u16(1).u16(900).u16(kListEnd);
        passengers = b.here();
        b.u16(int(ObjectClassId::man)).u16(0).u16(route);
        b.u16(int(ObjectClassId::stone)).u16(1).u16(0);
        b.u16(kListEnd);

        items = b.here();
        b.u16(int(ItemClassId::food_1)).u16(int(ItemClassId::extra_life)).u16(kListEnd);
        objects = b.here();
        // Records differ in length: a tree has two words after its class, a bird and a triceratops
        // three, a dinosaur four. Finding the next record therefore depends on the class.
        b.u16(int(ObjectClassId::tree)).u16(1).u16(items);
        b.u16(int(ObjectClassId::bird)).u16(0).u16(600).u16(-40);
        b.u16(int(ObjectClassId::dinosaur)).u16(84).u16(239).u16(0).u16(0);
        b.u16(int(ObjectClassId::triceratops)).u16(1).u16(0).u16(12);
        b.u16(kListEnd);

        title = b.here();
        b.u8(kTitleCentre).text("WIND").u8(kTitleNewLine).u8(kTitleCentre).text("AND").u8(0);

        b.patch16(refs, platforms);
        b.patch16(refs + 2, passengers);
        b.patch16(refs + 4, objects);
        b.patch16(refs + 8, title);
        b.patch16(order0, record_a);
        b.patch16(order1, record_b);
        b.patch16(order1 + 2, record_a);
        image = b.bytes;
    }
};

std::string chars(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

TEST(LevelSet, OrdersFindTheRecordsAndEndWithTheEndMark) {
    const Fixture f;
    const LevelSet set(f.image);
    EXPECT_EQ(set.order_length(0), 1);
    EXPECT_EQ(set.order_length(1), 2);
    EXPECT_EQ(set.level_ref(0, 0), f.record_a);
    EXPECT_EQ(set.level_ref(1, 0), f.record_b);
    EXPECT_EQ(set.level_ref(1, 1), f.record_a);
    // The length does not count the end mark, so the index equal to the length reads the mark.
    EXPECT_EQ(set.level_ref(1, 2), kListEnd);
}

TEST(LevelSet, RecordFieldsAtTheirOffsetsIncludingTheOddOnes) {
    const Fixture f;
    ASSERT_EQ(f.record_a % 2, 1);
    // The LevelSet is a temporary that is gone after this statement, so the record must rest on
    // the image, which f keeps alive, and not on the LevelSet.
    const LevelRecord r = LevelSet(f.image).level_record(f.record_a);
    EXPECT_EQ(r.map_offset(), 640);
    EXPECT_EQ(r.platforms(), f.platforms);
    EXPECT_EQ(r.passengers(), f.passengers);
    EXPECT_EQ(r.objects(), f.objects);
    EXPECT_EQ(r.deliveries(), 3);
    EXPECT_EQ(r.title(), f.title);
    EXPECT_EQ(r.wind(), 2);
    EXPECT_EQ(r.start_x(0), 3200);
    EXPECT_EQ(r.start_y(0), -1000);
    EXPECT_EQ(r.start_x(1), -300);
    EXPECT_EQ(r.start_y(1), 0x7FFF);
    EXPECT_EQ(r.water(), 8000);
    EXPECT_EQ(r.water_speed(), -2);
    EXPECT_EQ(r.spare(), 5);
    EXPECT_EQ(LevelSet(f.image).level_record(f.record_b).spare(), 4);
}

TEST(LevelSet, PlatformListEndsAtAnyWordWithBit15) {
    const Fixture f;
    const LevelSet set(f.image);
    std::vector<PlatformRecord> found;
    uint16_t at = f.platforms;
    for (; !set.ends_platforms(at); at = uint16_t(at + kPlatformRecordBytes))
        found.push_back(set.platform(at));
    ASSERT_EQ(found.size(), 2u);
    // Bit 15 is also the sign of left, so a platform with a negative left edge would end the list.
    EXPECT_EQ(set.platform(at).left, int16_t(0x8000));  // the end mark lands in plat_left
    const PlatformRecord& a = found[0];
    EXPECT_EQ(a.left, 20);
    EXPECT_EQ(a.right, 79);
    EXPECT_EQ(a.y, 117);
    EXPECT_EQ(a.door_x, 30);
    EXPECT_EQ(a.wait_x, 60);
    EXPECT_EQ(a.object_x, 49);
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(found[1].right, 303);
    EXPECT_EQ(found[1].number, 7);
}

TEST(LevelSet, PassengersAndTheirRoutes) {
    const Fixture f;
    const LevelSet set(f.image);
    const PassengerRecord man = set.passenger(f.passengers);
    EXPECT_EQ(man.class_id, uint16_t(ObjectClassId::man));
    EXPECT_EQ(man.route, f.route);
    const PassengerRecord stone = set.passenger(uint16_t(f.passengers + kPassengerRecordBytes));
    EXPECT_EQ(stone.class_id, uint16_t(ObjectClassId::stone));
    EXPECT_EQ(stone.platform, 1);
    EXPECT_EQ(stone.route, 0);
    EXPECT_TRUE(set.ends_passengers(uint16_t(f.passengers + 2 * kPassengerRecordBytes)));

    uint16_t step = man.route;
    EXPECT_EQ(set.route_step(step).platform, 0);
    EXPECT_EQ(set.route_step(step).wait, 100);
    step = uint16_t(step + kRouteStepBytes);
    EXPECT_EQ(set.route_step(step).platform, 1);
    EXPECT_EQ(set.route_step(step).wait, 900);
    EXPECT_FALSE(set.ends_route(step));
    EXPECT_TRUE(set.ends_route(uint16_t(step + kRouteStepBytes)));
}

TEST(LevelSet, ObjectRecordsHaveTheLengthOfTheirClass) {
    const Fixture f;
    const LevelSet set(f.image);
    std::vector<ObjectRecord> found;
    for (uint16_t at = f.objects; !set.ends_objects(at); at = set.next_object(at))
        found.push_back(set.object(at));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].class_id, uint16_t(ObjectClassId::tree));
    EXPECT_EQ(found[0].words[0], 1);
    EXPECT_EQ(found[0].words[1], f.items);
    EXPECT_EQ(found[0].words[2], 0);  // not part of a tree's record
    EXPECT_EQ(set.word(found[0].words[1]), uint16_t(ItemClassId::food_1));
    EXPECT_EQ(set.word(uint16_t(f.items + 4)), kListEnd);
    EXPECT_EQ(found[1].class_id, uint16_t(ObjectClassId::bird));
    EXPECT_EQ(int16_t(found[1].words[2]), -40);
    EXPECT_EQ(found[2].class_id, uint16_t(ObjectClassId::dinosaur));
    EXPECT_EQ(found[2].words[0], 84);
    EXPECT_EQ(found[2].words[1], 239);
    EXPECT_EQ(found[3].class_id, uint16_t(ObjectClassId::triceratops));
    EXPECT_EQ(found[3].words[2], 12);
}

TEST(LevelSet, TitlesAndCodes) {
    const Fixture f;
    const LevelSet set(f.image);
    // The span includes the closing zero. The literal is split before AND because the hex escape
    // would otherwise take the A as another digit.
    EXPECT_EQ(chars(set.title(f.title)),
              "\xFEWIND\r\xFE"
              "AND" +
                  std::string(1, '\0'));
    EXPECT_EQ(chars(set.code(0, 0)), "KAMEN");
    EXPECT_EQ(chars(set.code(0, 1)), "A1");
    // An index past the last code gives an empty span, which is how a caller can tell that the
    // list is over.
    EXPECT_TRUE(set.code(0, 2).empty());
    EXPECT_EQ(chars(set.code(1, 0)), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(set.code(1, 1).empty());
}

TEST(LevelSet, ReadsPastTheImageEndEveryList) {
    const Fixture f;
    const LevelSet set(f.image);
    const uint16_t end = uint16_t(f.image.size());
    // Bytes past the end read as 0xFF, so a word there has bit 15 set and is taken as the end of a
    // list.
    EXPECT_EQ(set.byte(end), 0xFF);
    EXPECT_EQ(set.word(uint16_t(end - 1)), 0xFF00);  // the last byte is the title's 0x00
    EXPECT_TRUE(set.ends_platforms(end));
    EXPECT_TRUE(set.ends_objects(0xFFFF));
    EXPECT_TRUE(set.title(end).empty());

    // A title and a code list cut off by the end of a damaged image stop there.
    const std::vector<uint8_t> cut(f.image.begin(), f.image.end() - 1);
    const LevelSet damaged(cut);
    // Only the closing zero was cut off, so the title runs to the last byte of the image.
    EXPECT_EQ(damaged.title(f.title).size(), cut.size() - f.title);
    // All four offsets are 8, low byte first, and the single code AB has neither a zero nor an end
    // mark after it.
    const std::vector<uint8_t> codes_only = {8, 0, 8, 0, 8, 0, 8, 0, 'A', 'B'};
    EXPECT_EQ(chars(LevelSet(codes_only).code(0, 0)), "AB");
    EXPECT_TRUE(LevelSet(codes_only).code(0, 1).empty());
    // Here even the offset of the order list is read past the end, and the list still comes out
    // empty.
    EXPECT_EQ(LevelSet(std::span<const uint8_t>()).order_length(0), 0);
}

TEST(LevelSet, ConversionsShiftWithTheSign) {
    struct Case {
        int16_t v, three_quarters, one_and_half;
    };
    // The values fit v - (v >> 2) and v + (v >> 1) with an arithmetic shift: 255 gives 255 - 63 =
    // 192, and -5 gives -5 + 2 = -3. For -32768 the second sum is -49152, which wraps to 16384 in
    // 16 bits.
    for (const Case c :
         {Case{256, 192, 384}, Case{255, 192, 382}, Case{3, 3, 4}, Case{1, 1, 1}, Case{-1, 0, -2},
          Case{-4, -3, -6}, Case{-5, -3, -8}, Case{-32768, -24576, 16384}}) {
        EXPECT_EQ(three_quarters(c.v), c.three_quarters) << c.v;
        EXPECT_EQ(one_and_half(c.v), c.one_and_half) << c.v;
    }
}

}  // namespace
}  // namespace zog
