/*
 * Checks the level compiler on a small set of fixture levels: what it compiles, what it reports,
 * and how the result reads back. A case reads the fixture directory into text inputs, may edit
 * that text, compiles it against a sprite sheet built here in memory, and then looks at the
 * collected diagnostics or opens the image with the game's own LevelSet accessors. The table of
 * bad sources makes an edit to a good source and expects the named error and no image. The last
 * cases call the platform search, the stored scale, the level picture and the compositions
 * directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/byte_order.hpp"
#include "formats/level_set.hpp"
#include "levelc/level_compiler.hpp"
#include "levelc/level_picture.hpp"
#include "levelc/platform_surface.hpp"

namespace zog::levelc {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Built from the path of this source: up from tests/tools to tests, then down to fixtures/levels.
// It therefore works only while the tree stands where it was compiled. The expected messages below
// begin with this same string, so it must be the path that read_level_dir puts into each source's
// file name.
const std::string kFixtures =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels").string();

// Tiles of the fixture sprite set, named by their legend characters in
// tests/fixtures/levels/legend.txt. Colours with bit 7 set are solid.
constexpr int kAir = 0, kRock = 1, kLedge = 2, kLeftEnd = 3, kBump = 4, kMoss = 5;

// The expected surfaces further down follow from these shapes. Row is counted from the tile's top,
// so a ledge in map row 7 has its ground at 7 * 12 + 4 = 88. The left end starts two rows lower in
// columns 0 to 3, and the bump two rows higher in column 8 alone, which is enough to make a run of
// ground uneven.
uint8_t tile_pixel(int tile, int column, int row) {
    switch (tile) {
        case kRock:
            return 0x81;
        case kLedge:
            return row >= 4 ? 0x82 : 0;
        case kLeftEnd:
            return row >= (column < 4 ? 6 : 4) ? 0x83 : 0;  // rounded off
        case kBump:
            return row >= (column == 8 ? 2 : 4) ? 0x84 : 0;
        case kMoss:
            return 5;  // drawn, but not solid
        default:
            return 0;
    }
}

// Lays the tiles out as SpriteSheet::read takes them: 664 four-byte entries (offset low byte,
// offset high byte, width, height), then four banks, each behind its 32-bit length. Entries past
// the last tile stay zero. The offset counts from the start of the bank, not of the blob.
std::vector<uint8_t> fixture_sprite_set() {
    std::vector<uint8_t> blob(664 * 4, 0);
    std::vector<uint8_t> bank;
    for (int t = 0; t <= kMoss; ++t) {
        // Taken before the tile's own pixels are added, so the bank's size is where they will
        // begin. With 16 * 12 = 192 bytes a tile, tile 5 starts at 960, stored as 0xC0 and 0x03.
        blob[size_t(t) * 4] = uint8_t(bank.size());
        blob[size_t(t) * 4 + 1] = uint8_t(bank.size() >> 8);
        blob[size_t(t) * 4 + 2] = kTileWidth;
        blob[size_t(t) * 4 + 3] = kTileHeight;
        // Pixels go column by column, so the column loop has to be the outer one. Swapping the
        // loops keeps the sizes right but scrambles each tile whose rows differ, such as the
        // ledges.
        for (int c = 0; c < kTileWidth; ++c)
            for (int r = 0; r < kTileHeight; ++r) bank.push_back(tile_pixel(t, c, r));
    }
    // All the pixels are in the first bank. The other three still need their length word, which is
    // zero, or the reader would run out of data looking for them.
    for (int b = 0; b < 4; ++b) {
        const uint32_t n = b == 0 ? uint32_t(bank.size()) : 0;
        put_le32(blob, n);
        if (b == 0) blob.insert(blob.end(), bank.begin(), bank.end());
    }
    return blob;
}

// Built on first use and shared by the later cases, so callers may keep the reference. A sheet
// that cannot be read is reported in whichever test asks first, and the tests after it go on with
// what was read.
const SpriteSheet& fixture_sprites() {
    static const SpriteSheet sheet = [] {
        SpriteSheet s;
        std::string why;
        EXPECT_TRUE(s.read(fixture_sprite_set(), why)) << why;
        return s;
    }();
    return sheet;
}

// Reads the directory again on each call, so a test can edit its copy without touching the next
// one's. It takes diagnostics of its own: a fault in the fixtures shows here and doesn't mix with
// the messages a test is about.
LevelInputs fixture_inputs() {
    Diagnostics d("zog-levelc");
    LevelInputs inputs = read_level_dir(kFixtures, d);
    EXPECT_FALSE(d.has_errors());
    return inputs;
}

// Splits the one list of diagnostics by severity, keeping the order of reporting. Passing
// `complete` as the second argument picks the severity that a count or a stray level should have
// in that mode.
std::vector<std::string> texts(const Diagnostics& d, bool errors) {
    std::vector<std::string> out;
    for (const Diagnostic& x : d.all())
        if (x.error == errors) out.push_back(x.text());
    return out;
}

// With the defaults this is a set still being drawn, with the fixture tiles. Without sprites the
// compiler gets an empty sheet and a flag saying so, because an empty sheet alone would look like
// tiles without ground.
CompiledLevels compile(const LevelInputs& inputs, Diagnostics& d, bool complete = false,
                       bool with_sprites = true) {
    const SpriteSheet none;
    return compile_levels(inputs, {with_sprites ? fixture_sprites() : none, with_sprites},
                          {complete}, d);
}

std::string chars(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

// The reference points into the given set, so the set must outlive it; don't pass a temporary. A
// missing name throws, which gtest reports as a failure of that test instead of a read through a
// bad reference.
const Level& level_named(const CompiledLevels& set, const std::string& name) {
    for (const Level& l : set.levels)
        if (l.name == name) return l;
    throw std::runtime_error("no level " + name);
}

// Guards the fixtures for the rest of the cases: they must give no error, or the bad sources could
// fail for a reason other than their edit. Two kinds of warning are accepted, the shared rock
// shape and the unfinished set, and a new kind makes this test fail.
TEST(LevelCompiler, FixtureSetCompilesWithOnlyTheIncompleteWarnings) {
    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(fixture_inputs(), d);
    EXPECT_THAT(texts(d, true), IsEmpty());
    for (const std::string& w : texts(d, false)) {
        if (w.find("warning: the rock has the shape") != std::string::npos) continue;
        EXPECT_THAT(w, HasSubstr("not complete yet"));
    }
    ASSERT_TRUE(set.image);
    EXPECT_EQ(set.image->map_count, 2);  // meadow and team_only share their map
    EXPECT_EQ(set.image->map_block.size(), kMapBlockBytes);
}

// Two levels on one map are the same shape to a player; windy's rock is another.
// Reported on the map's line: a warning while the set is being drawn, an error
// in the complete set.
TEST(LevelCompiler, ListsTheLevelsWhoseRockHasOneShape) {
    // The warning and the error share the location and the wording and differ only in the severity
    // word between them, so the two halves are kept apart and joined below.
    const std::string same = "team_only.level:6: ";
    const std::string what =
        "the rock has the shape of meadow's (100 % of the solid cells of the one with fewer "
        "shared)";
    Diagnostics drawing("zog-levelc");
    compile(fixture_inputs(), drawing);
    EXPECT_THAT(texts(drawing, false), Contains(HasSubstr(same + "warning: " + what)));
    EXPECT_THAT(texts(drawing, false), Not(Contains(HasSubstr("windy.level:"))));
    Diagnostics complete("zog-levelc");
    compile(fixture_inputs(), complete, true);
    EXPECT_THAT(texts(complete, true), Contains(HasSubstr(same + "error: " + what)));
}

// Scenes and levels share one block of maps, each kMapBytes long. A cell is found at map *
// kMapBytes + row * 20 + column, so 14 * 20 + 1 is row 14, column 1. If a level took a scene's
// place, its map would overwrite the scene's or be drawn in its stead.
TEST(LevelCompiler, TheScenesMapsKeepTheirPlacesAndTheLevelsTakeTheOthers) {
    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(fixture_inputs(), d);
    ASSERT_TRUE(set.image);
    const std::vector<uint8_t>& block = set.image->map_block;
    EXPECT_EQ(block[kPlainMap * kMapBytes], 1);                // the plain cave's rock
    EXPECT_EQ(block[kPlainMap * kMapBytes + 14 * 20 + 1], 2);  // and its floor
    EXPECT_EQ(block[kLogoMap * kMapBytes], 0);                 // room for the logo
    EXPECT_EQ(block[kLogoMap * kMapBytes + 14 * 20], 3);
    const LevelSet image(set.image->image);
    // Order 1 here is the second one, counted from 0. It holds all three fixture levels, so
    // walking it alone covers each record.
    for (int i = 0; i < image.order_length(1); ++i) {
        const size_t at = image.level_record(image.level_ref(1, i)).map_offset();
        EXPECT_NE(at, kPlainMap * kMapBytes);
        EXPECT_NE(at, kLogoMap * kMapBytes);
    }

    // The scenes text is replaced by one that has the plain composition and nothing else: 16 rows
    // of 20 open cells, enough to be well formed. The error must then be about the absent logo and
    // not about a malformed map.
    LevelInputs inputs = fixture_inputs();
    ASSERT_TRUE(inputs.scenes);
    inputs.scenes->text = "composition plain\n";
    for (int row = 0; row < 16; ++row) inputs.scenes->text += std::string(20, '.') + "\n";
    Diagnostics missing("zog-levelc");
    compile(inputs, missing);
    EXPECT_THAT(texts(missing, true), Contains(HasSubstr("no composition logo")));
}

// Reads the compiled bytes the way the game does, so that the writer and the accessors cannot
// drift apart unnoticed. Orders, starts and platform indexes count from 0 here but orders and
// starts from 1 in the sources, so code(0, 0) is a level's `code 1`.
TEST(LevelCompiler, ImageReadsBackThroughTheGamesAccessors) {
    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(fixture_inputs(), d);
    ASSERT_TRUE(set.image);
    const LevelSet image(set.image->image);

    ASSERT_EQ(image.order_length(0), 2);
    ASSERT_EQ(image.order_length(1), 3);
    EXPECT_EQ(image.level_ref(0, 0), image.level_ref(1, 1));  // one record, both orders
    EXPECT_EQ(image.level_ref(0, 1), image.level_ref(1, 0));
    EXPECT_EQ(chars(image.code(0, 0)), "KAMEN");
    EXPECT_EQ(chars(image.code(0, 1)), "VITR2");
    // Asking for the code one past the last level must give an empty span; that is how the end of
    // an order's codes can be seen.
    EXPECT_TRUE(image.code(0, 2).empty());
    EXPECT_EQ(chars(image.code(1, 0)), "VICHR");
    EXPECT_EQ(chars(image.code(1, 1)), "OHEN");
    EXPECT_EQ(chars(image.code(1, 2)), "SPOLU");
    EXPECT_TRUE(image.code(1, 3).empty());

    // windy is first in the second order and second in the first one, meadow the other way round,
    // and team_only stands in the second order alone. Its record differs from meadow's but names
    // the same map offset.
    const LevelRecord meadow = image.level_record(image.level_ref(0, 0));
    const LevelRecord windy = image.level_record(image.level_ref(0, 1));
    const LevelRecord team = image.level_record(image.level_ref(1, 2));
    EXPECT_EQ(meadow.map_offset(), team.map_offset());
    EXPECT_NE(meadow.map_offset(), windy.map_offset());
    EXPECT_EQ(meadow.map_offset() % kMapBytes, 0u);
    const Level& source = level_named(set, "meadow");
    EXPECT_TRUE(std::equal(source.map.begin(), source.map.end(),
                           set.image->map_block.begin() + meadow.map_offset()));

    EXPECT_EQ(meadow.deliveries(), 1);
    EXPECT_EQ(meadow.wind(), 0);
    // Vertical positions are stored enlarged and come back through three_quarters, with 32 units
    // to a pixel. A stored 6400 loads as 4800, and 4800 >> 5 is row 150. Horizontal positions are
    // stored unscaled, which is why start_x is compared directly with 50 * 32.
    EXPECT_EQ(three_quarters(meadow.water()) >> 5, 150);
    EXPECT_EQ(meadow.water_speed(), 0);
    EXPECT_EQ(meadow.start_x(0), 50 * 32);
    EXPECT_EQ(three_quarters(meadow.start_y(0)), 63 * 32);
    EXPECT_EQ(meadow.start_x(1), 270 * 32);
    // Each title line begins with the byte 0xFE, lines are parted by a carriage return, and a zero
    // byte ends the title. The literal is broken after \xFE because a hex escape takes in every
    // hex digit that follows: the F of FIRST would become part of it. WIND needs no break, AND and
    // CREATURES do.
    EXPECT_EQ(chars(image.title(meadow.title())), std::string("\xFE"
                                                              "FIRST FLIGHT") +
                                                      '\0');
    EXPECT_EQ(windy.wind(), 2);
    EXPECT_EQ(windy.water_speed(), -2);
    EXPECT_EQ(windy.deliveries(), 2);
    EXPECT_EQ(three_quarters(windy.start_y(1)), 54 * 32);
    EXPECT_EQ(chars(image.title(windy.title())), std::string("\xFEWIND\r\xFE"
                                                             "AND\r\xFE"
                                                             "CREATURES") +
                                                     '\0');

    struct Plat {
        int left, right, y, door, wait, object, number;
    };
    // Follows the records by their fixed size until the accessor says the list ends, then checks
    // that the end really is the kListEnd word. Adding to a uint16_t gives an int, so the address
    // is cut back to 16 bits at each step. The row goes through three_quarters but has no 1/32
    // fraction, unlike the water line.
    const auto platforms = [&](const LevelRecord& r) {
        std::vector<Plat> out;
        uint16_t at = r.platforms();
        for (; !image.ends_platforms(at); at = uint16_t(at + kPlatformRecordBytes)) {
            const PlatformRecord p = image.platform(at);
            out.push_back(
                {p.left, p.right, three_quarters(p.y), p.door_x, p.wait_x, p.object_x, p.number});
        }
        EXPECT_EQ(image.word(at), kListEnd);
        return out;
    };
    const std::vector<Plat> m = platforms(meadow);
    ASSERT_EQ(m.size(), 2u);
    // A's left end is rounded off: its first four columns meet ground two rows lower.
    EXPECT_EQ(m[0].left, 20);
    // The marks for A cover columns 1 to 4, so the right end is 5 * 16 - 1 = 79. The ground lies
    // in map row 7, giving 7 * 12 + 4 = 88 for y, and the middle is (20 + 79) / 2 = 49.
    EXPECT_EQ(m[0].right, 79);
    EXPECT_EQ(m[0].y, 88);
    EXPECT_EQ(m[0].door, 30);
    EXPECT_EQ(m[0].wait, 60);
    EXPECT_EQ(m[0].object, 49);  // the middle when not given
    EXPECT_EQ(m[0].number, 1);
    EXPECT_EQ(m[1].left, 240);
    EXPECT_EQ(m[1].right, 303);
    EXPECT_EQ(m[1].object, 270);
    const std::vector<Plat> w = platforms(windy);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].left, 48);
    EXPECT_EQ(w[0].right, 95);
    EXPECT_EQ(w[0].y, 64);
    EXPECT_EQ(w[0].number, 1);
    EXPECT_EQ(w[1].left, 176);
    EXPECT_EQ(w[1].y, 112);

    // The man comes from `man A 100 B 200 A`. Stops are stored as platform indexes, so A is 0 and
    // B is 1. The last stop has no wait in the source and is stored with 0.
    uint16_t p = meadow.passengers();
    const PassengerRecord man = image.passenger(p);
    EXPECT_EQ(man.class_id, uint16_t(ObjectClassId::man));
    std::vector<std::pair<int, int>> route;
    for (uint16_t s = man.route; !image.ends_route(s); s = uint16_t(s + kRouteStepBytes))
        route.emplace_back(image.route_step(s).platform, image.route_step(s).wait);
    EXPECT_EQ(route, (std::vector<std::pair<int, int>>{{0, 100}, {1, 200}, {0, 0}}));
    p = uint16_t(p + kPassengerRecordBytes);
    const PassengerRecord stone = image.passenger(p);
    EXPECT_EQ(stone.class_id, uint16_t(ObjectClassId::stone));
    EXPECT_EQ(stone.platform, 1);
    // A stone has no route, and 0 stands for that in its record, so this must not be followed as
    // an address.
    EXPECT_EQ(stone.route, 0);
    EXPECT_TRUE(image.ends_passengers(uint16_t(p + kPassengerRecordBytes)));

    // An item list is a run of 16-bit words closed by kListEnd. The order is kept in the result,
    // because the trees' food has to match kTreeFood in order and not just in content.
    const auto items = [&](uint16_t at) {
        std::vector<uint16_t> out;
        for (; image.word(at) != kListEnd; at = uint16_t(at + 2)) out.push_back(image.word(at));
        return out;
    };
    // For a tree the second word is the address of its item list, so it is followed and not
    // compared itself. Objects are stepped over with next_object, while the passengers above use a
    // fixed record size.
    const ObjectRecord tree = image.object(meadow.objects());
    EXPECT_EQ(tree.class_id, uint16_t(ObjectClassId::tree));
    EXPECT_EQ(tree.words[0], 0);
    std::vector<uint16_t> food;
    for (const ItemClassId i : kTreeFood) food.push_back(uint16_t(i));
    EXPECT_EQ(items(tree.words[1]), food);
    EXPECT_TRUE(image.ends_objects(image.next_object(meadow.objects())));

    // The order of the records is that of the statements in the source. What a word means depends
    // on the class: for the bird words 1 and 2 are wait and speed, for the triceratops word 0 is
    // the platform's index (D is 1) and word 2 its step.
    std::vector<ObjectRecord> objects;
    for (uint16_t at = windy.objects(); !image.ends_objects(at); at = image.next_object(at))
        objects.push_back(image.object(at));
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].class_id, uint16_t(ObjectClassId::bird));
    EXPECT_EQ(objects[0].words[1], 600);
    EXPECT_EQ(objects[0].words[2], 40);
    EXPECT_EQ(objects[1].class_id, uint16_t(ObjectClassId::dinosaur));
    EXPECT_EQ(objects[1].words[0], 100 - 16);
    // Loading places its feet on the given row: obj_y = three_quarters(y << 5) - 704.
    const int16_t obj_y = int16_t(three_quarters(int16_t(objects[1].words[1] << 5)) - 704);
    // With an exact 3/4, the stored row 239 gives 239 * 32 = 7648, then 5736, less 704 is 5032,
    // and 5032 >> 5 is 157; adding 22 gives 179. A stored 238 would end at 178 and 240 at 180, so
    // the compiler has to round to the one value that loads back.
    EXPECT_EQ((obj_y >> 5) + 22, 179);
    EXPECT_EQ(objects[2].class_id, uint16_t(ObjectClassId::triceratops));
    EXPECT_EQ(objects[2].words[0], 1);
    EXPECT_EQ(objects[2].words[2], 12);
    EXPECT_EQ(objects[3].class_id, uint16_t(ObjectClassId::tree));
    EXPECT_EQ(items(objects[3].words[1]), food);
}

// Only the directory name is set: there are no levels, orders, legend or scenes. A set that hasn't
// been begun must still give an image that can be opened, with two empty orders and a map block of
// full size.
TEST(LevelCompiler, EmptyLevelSetStillMakesAnImage) {
    Diagnostics d("zog-levelc");
    LevelInputs none;
    none.dir = "nowhere";
    const CompiledLevels set = compile(none, d);
    EXPECT_FALSE(d.has_errors());
    ASSERT_TRUE(set.image);
    const LevelSet image(set.image->image);
    EXPECT_EQ(image.order_length(0), 0);
    EXPECT_EQ(image.order_length(1), 0);
    EXPECT_TRUE(image.code(0, 0).empty());
    EXPECT_EQ(set.image->map_block.size(), kMapBlockBytes);
}

// The same findings are warnings while the set is being drawn and errors once it is declared
// complete. The stray level is a copy of a good one under a new name and file, so that being in no
// order is what gets reported for that file.
TEST(LevelCompiler, CompleteSetTurnsCountsAndStrayLevelsIntoErrors) {
    LevelInputs inputs = fixture_inputs();
    SourceText stray = inputs.levels.back();
    stray.name = "stray";
    stray.file = kFixtures + "/stray.level";
    inputs.levels.push_back(stray);
    const std::string orders = kFixtures + "/orders.txt";
    for (const bool complete : {false, true}) {
        Diagnostics d("zog-levelc");
        const CompiledLevels set = compile(inputs, d, complete);
        const auto reported = texts(d, complete);
        EXPECT_THAT(reported, Contains(HasSubstr(orders + ": " + (complete ? "error" : "warning") +
                                                 ": order 1 has 2 levels, the game has 69")));
        EXPECT_THAT(reported, Contains(HasSubstr(orders + ": " + (complete ? "error" : "warning") +
                                                 ": order 2 has 3 levels, the game has 81")));
        EXPECT_THAT(reported,
                    Contains(HasSubstr(stray.file + ": " + (complete ? "error" : "warning") +
                                       ": the level is in neither order")));
        // An error withholds the image and a warning doesn't. The image must therefore be there in
        // the first pass and gone in the second, for the very same inputs.
        EXPECT_EQ(bool(set.image), !complete);
    }
}

// A marked platform takes its ends and row from the solid pixels under its marks, so it cannot do
// without tiles. Platform D has left, right and y in its statement, which is enough to compile it
// unchecked.
TEST(LevelCompiler, WithoutSpritesMarkedPlatformsCannotBeFound) {
    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(fixture_inputs(), d, false, false);
    const auto errors = texts(d, true);
    EXPECT_THAT(errors, Contains(kFixtures + "/meadow.level:26: error: platform A is marked on "
                                             "the map, but without a sprite set the map has no "
                                             "ground to find it on"));
    // An unmarked platform with its values given is not checked against the map.
    EXPECT_THAT(errors, Not(Contains(HasSubstr("platform D"))));
    EXPECT_FALSE(set.image);
}

// A fixture source with one edit, and the error it must give. The error's line is
// the line of the edit's last line unless given: 0 for the file as a whole.
struct BadSource {
    // `file` is a bare file name, and `from` is replaced where it first occurs; an empty `from`
    // appends `to` at the end of the file. `message` is matched as the beginning of what follows
    // "error: ", so it may leave off the end of a long text.
    std::string file, from, to;
    std::string message;
    int line = kAtEdit;
    // Negative, because 0 already means the whole file and positive numbers are real lines.
    static constexpr int kAtEdit = -1;
    // A second edit further down, made first, where the fault needs another
    // line to change too.
    std::string also_from = {}, also_to = {};
};

// Gives n copies, with the first '#' of each turned into C, D, E and so on, since the meadow
// already has platforms A and B. The text must contain a '#'. Eight copies make ten platforms, one
// over the limit; five reach up to G, whose index is 6. Beyond 24 copies the names would run past
// Z.
std::string repeat(const std::string& line_with_hash, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        std::string l = line_with_hash;
        l[l.find('#')] = char('C' + i);
        out += l + "\n";
    }
    return out;
}

// Repeats the text unchanged, for map rows and for statements that may occur more than once. The
// counts in the table rest on what the fixture holds already: four more stones beside the meadow's
// man and stone make six passengers, against a limit of five.
std::string lines(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
}

// gtest finds this by argument lookup, so it must stay in the namespace of BadSource. It makes a
// failing case show its file and message where gtest would otherwise dump the bytes of the struct.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.file << ": " << c.message;
}

class BadSources : public ::testing::TestWithParam<BadSource> {};

// Applies the edit to a fresh copy of the inputs, works out the line the error should name, and
// compiles. Other errors may come with the expected one, since an edit can upset more than one
// rule, but the image must be withheld.
TEST_P(BadSources, FailWithFileLineAndWhatIsWrong) {
    const BadSource& c = GetParam();
    LevelInputs inputs = fixture_inputs();
    // These point into `inputs`, so no level may be added while they are in use. Legend and orders
    // are optional and taken without a check, as the fixture directory has both. The scenes are
    // left out, so a case cannot edit them.
    std::vector<SourceText*> all;
    for (SourceText& s : inputs.levels) all.push_back(&s);
    all.push_back(&*inputs.legend);
    all.push_back(&*inputs.orders);
    SourceText* target = nullptr;
    for (SourceText* s : all)
        if (std::filesystem::path(s->file).filename() == c.file) target = s;
    ASSERT_NE(target, nullptr) << c.file;
    // The search for the main edit runs on the text this one leaves behind, so `from` has to be
    // found in the changed text. A missing text stops the test, because an edit that didn't happen
    // would prove nothing.
    if (!c.also_from.empty()) {
        const size_t also = target->text.find(c.also_from);
        ASSERT_NE(also, std::string::npos) << c.also_from;
        target->text.replace(also, c.also_from.size(), c.also_to);
    }
    // Where the edit begins; for an appended text that is the old end of the file. Text before
    // this point isn't changed by the replacement, so the newlines counted up to it still hold
    // afterwards.
    size_t at = target->text.size();
    if (!c.from.empty()) {
        at = target->text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        target->text.replace(at, c.from.size(), c.to);
    } else {
        target->text += c.to;
    }
    std::string edit = c.to;
    while (!edit.empty() && edit.back() == '\n') edit.pop_back();
    const int edit_line =
        int(std::count(target->text.begin(), target->text.begin() + long(at), '\n') +
            std::count(edit.begin(), edit.end(), '\n')) +
        1;
    const int line = c.line == BadSource::kAtEdit ? edit_line : c.line;

    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(inputs, d);
    // The full path is part of the match, as is the line unless it is 0. For a whole-file error
    // the text after the path is ": error: " directly, so a message that wrongly names a line
    // doesn't pass.
    const std::string expected =
        target->file + (line > 0 ? ":" + std::to_string(line) : "") + ": error: " + c.message;
    EXPECT_THAT(texts(d, true), Contains(HasSubstr(expected)));
    EXPECT_FALSE(set.image);
}

// Many rows of the meadow's map look like this, and a search finds the first, which is map row 2
// below the solid top row. The marks put A over columns 1 to 4 and B over 15 to 18.
const std::string kMeadowRow = "#..................#";
const std::string kMeadowMarks = ".AAAA..........BBBB.";

// Meadow's map, or the map with rock down column 12 from ceiling to floor.
std::string meadow_map(bool walled) {
    // Rows 1 to 14, without the solid top and bottom. The unwalled text has to equal the fixture's
    // character for character, two spaces before the marks included, or the edit finds nothing to
    // replace. Column 12 lies between the ledges, so the wall cuts B off from A without touching
    // either.
    std::string out;
    for (int row = 1; row < 15; ++row) {
        std::string r = row == 7 ? "#<===..........====#" : kMeadowRow;
        if (walled) r[12] = '#';
        out += r + (row == 7 ? "  " + kMeadowMarks : "") + "\n";
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    LevelCompiler, BadSources,
    ::testing::Values(
        // Statements and values.
        BadSource{"meadow.level", "", "platfrom C\n", "unknown statement 'platfrom'"},
        // A second doorway on no door, which no passenger uses.
        BadSource{"meadow.level", "map\n", "tile P 157\nmap\n",
                  "map row 2, column 6: a doorway over no platform's door (the compiler puts "
                  "one over each door)",
                  11, "#..................#", "#....P.............#"},
        // A platform crowded by its passengers: a craft coming down knocks one off.
        BadSource{"meadow.level", "platform A door 30 wait 60", "platform A door 32 wait 63",
                  "platform A (x 20..79): no landing spot 17 pixels or more from both door 32 and "
                  "wait 63"},
        BadSource{"meadow.level", "", "region mossy entrance\n",
                  "expected: region NAME (one word)"},
        BadSource{"meadow.level", "water 150", "water 192", "water 192 is outside 0..191"},
        BadSource{"windy.level", "water_speed -2", "water_speed 1",
                  "water_speed 1 is outside -32..0"},
        BadSource{"meadow.level", "deliveries 1", "deliveries 0", "deliveries 0 is outside 1..255"},
        BadSource{"meadow.level", "deliveries 1", "deliveries 2",
                  "deliveries 2 is more than the 1 routes of the level"},
        BadSource{"meadow.level", "water 150\n", "",
                  "the level gives no water (the row of its water line, 0..191)", 0},
        BadSource{"meadow.level", "start 2 270 66\n", "",
                  "the level gives no start 2 (both crafts are placed in every mode)", 0},
        BadSource{"meadow.level", "start 1 50 63", "start 1 10 40",
                  "start 1 10 40 puts the craft outside the play field"},
        BadSource{"meadow.level", "start 1 50 63", "start 1 50 20",
                  "start 1 puts the craft into the ground (at 39, 10)"},
        BadSource{"meadow.level", "water 150", "water 185",
                  "water 185 lies inside the floor: no open pixel on that row, and the water "
                  "does not rise"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 OHEN7",
                  "code 1 OHEN7 is the two-player code OHEN of meadow with a number: each "
                  "mode's codes are words of their own"},
        BadSource{"meadow.level", "start 1 50 63", "start 1 50 40",
                  "start 1 50 40: a craft left alone crashes on hard (impact 2106 on hard, "
                  "limits 3100, 2300, 1380) after 78 frames of falling; from start 1 78 63 it "
                  "lands safely"},
        BadSource{"windy.level", "start 2 94 54", "start 2 200 95",
                  "start 2 200 95: a craft left alone lands on platform D, where the "
                  "triceratops charges it"},
        BadSource{"meadow.level", "start 1 50 63", "start 1 150 40",
                  "start 1 150 40 is over no platform that the craft could fall onto"},
        // Titles.
        BadSource{"meadow.level", "title FIRST FLIGHT\n", "", "the level has no title", 0},
        BadSource{"meadow.level", "title FIRST FLIGHT", "title A\ntitle B\ntitle C\ntitle D",
                  "a title has at most 3 lines"},
        BadSource{"meadow.level", "title FIRST FLIGHT", "title ABCDEFGHIJKLMNOPQRST",
                  "a title line has at most 19 characters, this one 20"},
        BadSource{"meadow.level", "title FIRST FLIGHT", "title First",
                  "title: 'i' is not in the font"},
        // Codes.
        BadSource{"meadow.level", "code 2 OHEN", "code 2 OH3N", "code 2 '3' is not a letter A-Z"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 kamen",
                  "code 1 'k' is not a letter A-Z or a digit"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 K",
                  "code 1 has 1 characters, not 2 to 20"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 ABCDEFGHIJKLMNOPQRSTU",
                  "code 1 has 21 characters, not 2 to 20"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 NIC",
                  "code 1 NIC is the code entry's initial text"},
        BadSource{"meadow.level", "code 1 KAMEN", "code 1 KAMEN\ncode 1 KOLO",
                  "code 1 is given twice (first on line 3)"},
        BadSource{"windy.level", "code 1 VITR2", "code 1 KAMEN",
                  "code 1 KAMEN is also the code of meadow (" + kFixtures + "/meadow.level:3)"},
        BadSource{"meadow.level", "code 1 KAMEN\n", "", "the level is in order 1 but has no code 1",
                  0},
        // The map and its marks.
        BadSource{"meadow.level", kMeadowRow, "#.................#",
                  "map row 2: expected 20 tiles, then optionally 20 platform marks"},
        BadSource{"meadow.level", kMeadowRow + "\n", "",
                  "map row 16: expected 20 tiles, then optionally 20 platform marks", 24},
        BadSource{"meadow.level", kMeadowRow, "#.........x........#",
                  "map row 2: 'x' is not in the legend"},
        BadSource{"meadow.level", "map\n####################",
                  "tile 7 34\nmap\n#######7############",
                  "map row 1, column 8: tile 34 is a number sign, which the compiler hangs itself"},
        BadSource{"meadow.level", kMeadowMarks, ".AAAA..........ZZZZ.",
                  "map row 8: mark 'Z' names no platform"},
        BadSource{"meadow.level", kMeadowMarks, ".AAAA....A.....BBBB.",
                  "platform A: its marks on the map are not one run of cells in one row", 26},
        BadSource{"meadow.level", "#<===..", "#<=^=..",
                  "platform A: the ground under the marks is not level: row 88 at x 20, row 86 "
                  "at x 56",
                  26},
        // Platforms.
        BadSource{"meadow.level", "platform A door 30", "platform A left 16 door 30",
                  "platform A: left 16 does not match the ground under its marks (20)"},
        BadSource{"meadow.level", "y 88", "y 87",
                  "platform B: y 87 does not match the ground under its marks (88)"},
        BadSource{"windy.level", "y 112", "y 111", "platform D: row 111 is not ground at x 176"},
        BadSource{"windy.level", "y 112", "y 113",
                  "platform D: there is ground above row 113 at x 176"},
        BadSource{"windy.level", "right 239", "right 240",
                  "platform D: row 112 is not ground at x 240"},
        BadSource{"windy.level", "platform D number 2 left 176 right 239 y 112",
                  "platform D number 2",
                  "platform D is neither marked on the map nor given left, right and y"},
        BadSource{"windy.level", "right 239", "right 400",
                  "platform D: left 176, right 400, y 112 is not a stretch of the play field"},
        BadSource{"meadow.level", "platform A door 30", "platform A door 10",
                  "platform A: door 10 is not on the platform (20..79)"},
        BadSource{"meadow.level", "platform A door 30", "platform A number 8 door 30",
                  "platform A: number 8 is outside 1..7"},
        BadSource{"meadow.level", "platform A door 30", "platform A doors 30",
                  "unknown key 'doors' (expected number, left, right, y, door, wait, object)"},
        BadSource{"meadow.level", "platform A door 30", "platform 1 door 30",
                  "a platform is named by one letter, not '1'"},
        BadSource{"meadow.level", "", "platform A left 20 right 79 y 88\n",
                  "platform A is given twice (first on line 26)"},
        BadSource{"meadow.level", "", repeat("platform # left 20 right 79 y 88", 8),
                  "a level has at most 9 platforms"},
        // Passengers and routes.
        BadSource{"meadow.level", "man A 100 B 200 A", "man A",
                  "a route has 2 to 8 stops, this one 1"},
        BadSource{"meadow.level", "man A 100 B 200 A", "man A 1 B 1 A 1 B 1 A 1 B 1 A 1 B 1 A",
                  "a route has 2 to 8 stops, this one 9"},
        BadSource{"meadow.level", "man A 100 B", "man A 0 B", "wait 0 is outside 1..900"},
        BadSource{"meadow.level", "man A 100 B", "man A 901 B", "wait 901 is outside 1..900"},
        BadSource{"meadow.level", "man A 100 B 200 A", "man A 100 C", "there is no platform C"},
        BadSource{"meadow.level", "man A 100 B 200 A", "man A 100 A",
                  "the route goes from platform A to itself"},
        BadSource{"meadow.level", "man A 100 B 200 A", "man A 100 B 200",
                  "a route is PLATFORM WAIT PLATFORM ... PLATFORM, with no wait after the last"},
        BadSource{"meadow.level", "stone B", "stone Q", "there is no platform Q"},
        BadSource{"meadow.level", "", lines("stone A", 4),
                  "a level has at most 5 passengers, stones included"},
        // What the behaviours rely on.
        BadSource{"meadow.level", "platform B number 2", "platform B number 3",
                  "the route goes to platform B, whose number 3 is not its position 2", 32},
        BadSource{"meadow.level", "man A 100 B 200 A",
                  repeat("platform # left 20 right 79 y 88", 5) + "man A 1 G",
                  "the route goes to platform G, index 6: a destination is one of the first 6"},
        // Start 1 over the other ledge: it falls onto the ledge, where a craft fits.
        BadSource{"meadow.level", kMeadowRow + "\n#<===", "######.............#\n#<===",
                  "platform A: no craft fits anywhere on it (it needs 20 rows of open air)", 26,
                  "start 1 50 63", "start 1 250 66"},
        BadSource{"meadow.level", meadow_map(false), meadow_map(true),
                  "platform B: the craft cannot fly there from start 1", 27},
        BadSource{"meadow.level", meadow_map(false), meadow_map(true),
                  "start 2 is in a pocket that the craft from start 1 cannot reach", 30},
        BadSource{"windy.level", "tree C", "tree C items food_1 extra_life",
                  "tree: every tree lets fall the nine foods in the one order"},
        BadSource{"windy.level", "right 239 y 112", "right 239 y 112 object 180",
                  "triceratops: it starts at x 180, not wholly on platform D (176..239)", 40},
        BadSource{"windy.level", "deliveries 2", "deliveries 4", "deliveries 4 is more than 3"},
        BadSource{"windy.level", "water_speed -2", "water_speed -3",
                  "water_speed -3 is faster than -2"},
        // Objects.
        BadSource{"meadow.level", "", lines("tree B", 4), "a level has at most 4 objects"},
        BadSource{"windy.level", "bird wait 600 speed 40", "bird wait 0 speed 40",
                  "bird: wait 0 is outside 1..21845"},
        BadSource{"windy.level", "bird wait 600 speed 40", "bird wait 600 speed 0",
                  "bird: speed 0 is outside 1..256"},
        BadSource{"windy.level", "bird wait 600 speed 40", "bird wait 600", "bird needs speed"},
        BadSource{"windy.level", "triceratops D step 12", "triceratops D step 0",
                  "triceratops: step 0 is outside -256..-1, 1..256"},
        BadSource{"windy.level", "triceratops D step 12", "triceratops E step 12",
                  "there is no platform E"},
        BadSource{"windy.level", "dinosaur x 100 y 179", "dinosaur x 100 y 10",
                  "dinosaur: x 100, y 10 is outside the play field"},
        BadSource{"windy.level", "tree C", "tree C items food_10", "unknown item class 'food_10'"},
        // The legend and the orders.
        BadSource{"legend.txt", "tile ~ 5", "tile ~ 174", "tile number 174 is outside 0..173"},
        BadSource{"legend.txt", "tile ~ 5", "tile ~ 5\ntile ~ 4",
                  "tile '~' is given twice (first on line 7)"},
        BadSource{"legend.txt", "", "map\n", "the legend holds only tile statements, not 'map'"},
        BadSource{"orders.txt", "windy\norder", "nowhere\norder",
                  "no level named nowhere (no file nowhere.level)", 3},
        BadSource{"orders.txt", "team_only", "team_only\nmeadow",
                  "meadow is already in order 2 (line 6)"},
        BadSource{"orders.txt", "order 1", "meadow\norder 1",
                  "a level name before order 1 or order 2", 1}));

// Tests the search for ground without any level source. derive_surface takes the row and the first
// and last column of the marks and looks downward from the top of that row; check_surface takes a
// finished surface in pixels and returns an empty string when it holds.
TEST(PlatformSurface, FoundInTheSolidPixelsOfTheTiles) {
    // Row 4: moss over a ledge of cells 2..5 whose left end is rounded off, and a
    // ledge with a bump at cells 8..9; nothing solid at all in columns 12..13.
    TileMap map{};
    // Cells are stored row after row, and the map starts out as zeros, which is kAir in the
    // fixture tiles.
    const auto put = [&](int row, int column, int tile) {
        map[size_t(row * kMapColumns + column)] = uint8_t(tile);
    };
    // The moss fills the marked row right above the ledge. It is drawn with a colour that lacks
    // bit 7, so the search has to pass through it; taking any drawn pixel as ground would give row
    // 36 instead of 52.
    for (int c = 2; c <= 5; ++c) put(3, c, kMoss);
    put(4, 2, kLeftEnd);
    for (int c = 3; c <= 5; ++c) put(4, c, kLedge);
    put(4, 8, kLedge);
    put(4, 9, kBump);

    // With the water line at row 0 the whole field is under water, at 191 just its last row. The
    // results must be the same for both.
    for (const int water_y : {191, 0}) {  // the water tint leaves bit 7 alone
        const FieldPicture picture = draw_map(map, fixture_sprites(), water_y);
        const SurfaceResult ledge = derive_surface(picture, 3, 2, 5);
        ASSERT_TRUE(ledge.surface) << ledge.problem;
        EXPECT_EQ(ledge.surface->left, 2 * 16 + 4);
        EXPECT_EQ(ledge.surface->right, 6 * 16 - 1);
        EXPECT_EQ(ledge.surface->y, 4 * 12 + 4);
        EXPECT_EQ(check_surface(picture, *ledge.surface), "");

        // Marks may stand in the row of the ground itself, as here. The ledge in column 8 gives
        // row 4 * 12 + 4 = 52 from x 128, and the bump rises to row 50 at 9 * 16 + 8 = 152.
        const SurfaceResult bump = derive_surface(picture, 4, 8, 9);
        EXPECT_FALSE(bump.surface);
        EXPECT_EQ(bump.problem,
                  "the ground under the marks is not level: row 52 at x 128, row 50 at x 152");
        // Only the bumped cell's part right of the bump is a level surface.
        EXPECT_EQ(check_surface(picture, {153, 159, 52}), "");
        EXPECT_EQ(check_surface(picture, {150, 159, 52}), "there is ground above row 52 at x 152");

        // Nothing solid lies below these marks. The message names the stretch searched: columns 12
        // and 13 are x 192 to 223, and row 2 begins at pixel row 24.
        const SurfaceResult none = derive_surface(picture, 2, 12, 13);
        EXPECT_FALSE(none.surface);
        EXPECT_EQ(none.problem, "no solid ground under the marks (x 192..223, from row 24 down)");
    }
}

// The game shrinks a stored value on loading, so the compiler must find one that comes back
// exactly, whatever the rounding. The range goes up to 6432 = 201 * 32, which covers the screen's
// rows in 1/32 pixels. A value that came back one lower could show a craft or the water a pixel
// off, since v >> 5 drops the fraction.
TEST(LevelSetScale, EveryRowHasAStoredValueThatLoadsBackToIt) {
    for (int v = 0; v <= 6432; ++v) {
        const int16_t stored = to_level_scale(v);
        EXPECT_EQ(three_quarters(stored), v) << v;
    }
}

// The picture is drawn at twice the size, so pixel x, y of the field covers 2x and 2x + 1 across
// and 2y and 2y + 1 down. The height only has to exceed 2 * 192, leaving room beside the map for
// more without fixing how much.
TEST(LevelPicture, ShowsTheMapInTheGamePaletteAndThePlatformsOverIt) {
    Diagnostics d("zog-levelc");
    const CompiledLevels set = compile(fixture_inputs(), d);
    const Level& meadow = level_named(set, "meadow");
    // A VGA palette is 256 colours of three components from 0 to 63, so byte 3 is the red of
    // colour 1, and 63 must come out as 255.
    std::vector<uint8_t> bytes(768, 0);
    bytes[3] = 63;  // colour 1, and so the rock's colour 0x81, is red
    RgbPalette palette;
    ASSERT_TRUE(palette_from_vga(bytes, palette));
    const RgbPicture p = draw_level_picture(meadow, fixture_sprites(), palette);
    ASSERT_EQ(p.width, 640);
    ASSERT_GT(p.height, 384);
    const auto rgb = [&](int x, int y) {
        const uint8_t* px = &p.rgb[size_t(y * p.width + x) * 3];
        return std::vector<int>{px[0], px[1], px[2]};
    };
    EXPECT_EQ(rgb(1, 1), (std::vector<int>{255, 0, 0}));
    // Platform A's line lies on the two picture rows above its surface, from its left end.
    EXPECT_EQ(rgb(2 * 20, 2 * 88 - 1), (std::vector<int>{255, 0, 255}));
    // The last field column of A is 79, so its line ends at picture column 159, on the upper of
    // its two rows, 174. Column 161 already belongs to field column 80 and must show something
    // else.
    EXPECT_EQ(rgb(2 * 79 + 1, 2 * 88 - 2), (std::vector<int>{255, 0, 255}));
    EXPECT_NE(rgb(2 * 80 + 1, 2 * 88 - 1), (std::vector<int>{255, 0, 255}));
}

// Parsing and resolving are separate steps because a composition's own tiles may follow its rows,
// as `tile = 5` does here. Cells can be looked up only when the whole text has been read: first
// among the composition's tiles, then in the shared legend.
TEST(LevelCompositions, MapsResolveThroughTheirOwnTilesBeforeTheSharedLegend) {
    Diagnostics d("zog-levelc");
    const Legend shared = parse_legend("legend.txt", "tile . 0\ntile # 1\ntile = 2\n", d);
    // Line 2 is the first composition; its rows are lines 3..18.
    const std::string text = "legend legend.txt\ncomposition cave\n" +
                             lines("#=#.................", 16) + "tile = 5\n" +
                             "composition shelf\n" + lines("..==................", 16);
    const CompositionsSource source = parse_compositions("sheet.txt", text, d);
    ASSERT_TRUE(source.legend);
    EXPECT_EQ(source.legend->value, "legend.txt");
    const std::vector<Composition> got = resolve_compositions(source, shared, d);
    EXPECT_THAT(d.all(), IsEmpty());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "cave");
    EXPECT_EQ(got[1].name, "shelf");
    for (int row = 0; row < kMapRows; ++row) {
        const size_t at = size_t(row * kMapColumns);
        // '#' is in the shared legend alone and gives 1 in the cave. '=' is in both, so it is 5 in
        // the cave and the shared 2 in the shelf.
        EXPECT_EQ(got[0].map[at], 1);
        EXPECT_EQ(got[0].map[at + 1], 5);  // its own tile wins
        EXPECT_EQ(got[0].map[at + 3], 0);
        EXPECT_EQ(got[1].map[at + 2], 2);  // the first one's tile is its own only
    }

    Diagnostics bad("zog-levelc");
    const std::string row = "....................";
    const std::string faulty =
        "composition cave\n" + lines(row, 6) + "...?................\n" + lines(row, 9);
    EXPECT_THAT(resolve_compositions(parse_compositions("sheet.txt", faulty, bad), shared, bad),
                IsEmpty());
    EXPECT_THAT(texts(bad, true),
                testing::ElementsAre("sheet.txt:8: error: map row 7: '?' is not in the legend"));
}

}  // namespace
}  // namespace zog::levelc
