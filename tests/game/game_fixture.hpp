#pragma once
// Content of the game tests' own: a small sprite set whose pictures are single
// colours that tell them apart, a level set laid out byte by byte, and its map
// block packed, so that tests build the game's data exactly as they need it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/display.hpp"
#include "formats/level_set.hpp"
#include "ice_pack.hpp"
#include "program_fixture.hpp"
#include "state/content.hpp"

namespace zog::test {

// Sprite colours of the fixture.
inline constexpr uint8_t kRock = 0x85;  // tile 1: solid
inline constexpr uint8_t kWall = 0x03;  // tile 2: open air
inline constexpr uint8_t kCraftColour = 0x07;
inline constexpr uint8_t kFrameColour = 0x02;
// Digit d draws in kDigitColour + d; icon sprite 178 + k in kIconColour + k.
inline constexpr uint8_t kDigitColour = 0x34;
inline constexpr uint8_t kIconColour = 0x10;
inline constexpr uint8_t kTileRock = 1, kTileWall = 2;

using Map = std::array<uint8_t, kMapBytes>;

// A map of open air with a floor of rock in its bottom row of cells.
inline Map floor_map() {
    Map m{};
    for (size_t c = 0; c < 20; ++c) m[15 * 20 + c] = kTileRock;
    return m;
}

struct FixtureLevel {
    size_t map = 0;  // which map of the fixture's block
    std::vector<PlatformRecord> platforms{{20, 80, 160, 30, 60, 50, 1},
                                          {240, 300, 160, 290, 260, 270, 2}};
    // Passengers: class and the stone's platform.
    std::vector<std::pair<uint16_t, int16_t>> passengers{{uint16_t(ObjectClassId::man), 0}};
    // The passengers' routes, in their order; one without a route here goes 0
    // (waiting 10 ticks) -> 1.
    std::vector<std::vector<RouteStep>> routes;
    // Objects: the class and its words; a tree's list word is filled in.
    std::vector<std::vector<uint16_t>> objects;
    // The item list of every tree.
    std::vector<uint16_t> tree_items{uint16_t(ItemClassId::food_1)};
    uint8_t deliveries = 1;
    uint8_t wind = 0;
    std::array<int16_t, 4> start{1600, 2560, 6400, 2560};  // x, y of player 1, then 2
    int16_t water = 8160;                                  // row 191 at load
    int16_t water_speed = 0;
    std::string code_1 = "", code_2 = "";
    bool in_order_1 = true, in_order_2 = true;
};

class ImageBuilder {
  public:
    uint16_t here() const { return uint16_t(bytes.size()); }
    ImageBuilder& u8(int v) {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    ImageBuilder& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    ImageBuilder& text(const std::string& s) {
        for (const char c : s) u8(uint8_t(c));
        return *this;
    }
    void patch16(size_t at, int v) {
        bytes[at] = uint8_t(v & 0xFF);
        bytes[at + 1] = uint8_t((v >> 8) & 0xFF);
    }
    std::vector<uint8_t> bytes;
};

// Lays out the level set: header, both orders, the codes, then every level's
// record and lists.
inline std::vector<uint8_t> build_level_set(const std::vector<FixtureLevel>& levels) {
    ImageBuilder b;
    b.u16(0).u16(0).u16(0).u16(0);
    std::array<std::vector<size_t>, 2> order_slots;
    for (int mode = 0; mode < 2; ++mode) {
        b.patch16(size_t(mode) * 2, b.here());
        for (size_t i = 0; i < levels.size(); ++i) {
            if (!(mode == 0 ? levels[i].in_order_1 : levels[i].in_order_2)) continue;
            order_slots[size_t(mode)].push_back(b.here());
            b.u16(0);
        }
        b.u16(kListEnd);
    }
    for (int mode = 0; mode < 2; ++mode) {
        b.patch16(4 + size_t(mode) * 2, b.here());
        for (const FixtureLevel& l : levels) {
            if (!(mode == 0 ? l.in_order_1 : l.in_order_2)) continue;
            b.text(mode == 0 ? l.code_1 : l.code_2).u8(0);
        }
        b.u8(kCodeListEnd);
    }
    std::array<size_t, 2> next{0, 0};
    for (const FixtureLevel& l : levels) {
        const uint16_t record = b.here();
        for (int mode = 0; mode < 2; ++mode)
            if (mode == 0 ? l.in_order_1 : l.in_order_2)
                b.patch16(order_slots[size_t(mode)][next[size_t(mode)]++], record);
        b.u16(int(l.map * kMapBytes)).u16(0).u16(0).u16(0).u8(l.deliveries).u8(0).u16(0);
        b.u8(l.wind);
        for (const int16_t s : l.start) b.u16(s);
        b.u16(l.water).u16(l.water_speed).u8(5);

        b.patch16(record + 2, b.here());
        for (const PlatformRecord& p : l.platforms)
            b.u16(p.left)
                .u16(p.right)
                .u16(p.y)
                .u16(p.door_x)
                .u16(p.wait_x)
                .u16(p.object_x)
                .u16(p.number)
                .u16(0);
        b.u16(kListEnd);

        std::vector<uint16_t> routes;
        for (size_t k = 0; k < l.passengers.size(); ++k) {
            routes.push_back(b.here());
            const std::vector<RouteStep> steps =
                k < l.routes.size() ? l.routes[k] : std::vector<RouteStep>{{0, 10}, {1, 0}};
            for (const RouteStep& s : steps) b.u16(s.platform).u16(s.wait);
            b.u16(kListEnd);
        }
        b.patch16(record + 4, b.here());
        for (size_t k = 0; k < l.passengers.size(); ++k) {
            const auto& [class_id, platform] = l.passengers[k];
            b.u16(class_id).u16(platform).u16(
                class_id == uint16_t(ObjectClassId::stone) ? 0 : routes[k]);
        }
        b.u16(kListEnd);

        const uint16_t items = b.here();
        for (const uint16_t item : l.tree_items) b.u16(item);
        b.u16(kListEnd);
        b.patch16(record + 6, b.here());
        for (std::vector<uint16_t> o : l.objects) {
            if (o[0] == uint16_t(ObjectClassId::tree)) o[2] = items;
            for (const uint16_t w : o) b.u16(w);
        }
        b.u16(kListEnd);

        b.patch16(record + 10, b.here());
        b.u8(kTitleCentre).text("TEST").u8(0);
    }
    return b.bytes;
}

// A sprite of one colour (0 draws nothing: it is all transparent).
struct SpriteSpec {
    int first, last;
    uint8_t width, height;
    int colour;  // the colour of the first; -1: each sprite its own, counting up from `base`
    uint8_t base = 0;
};

struct FixtureContent {
    std::vector<uint8_t> directory = std::vector<uint8_t>(kSpriteDirectoryBytes);
    std::array<std::vector<uint8_t>, 4> banks;
    std::vector<uint8_t> level_set, map_block, palette, water_surface;
    Content content;

    explicit FixtureContent(const std::vector<FixtureLevel>& levels,
                            const std::vector<Map>& maps = {floor_map()}) {
        const SpriteSpec specs[] = {
            {0, 0, 16, 12, 0},
            {1, 1, 16, 12, kRock},
            {2, 2, 16, 12, kWall},
            {174, 174, 255, 7, kFrameColour},
            {175, 175, 65, 7, kFrameColour},
            {176, 176, 255, 7, kFrameColour + 1},
            {177, 177, 65, 7, kFrameColour + 1},
            {178, 203, 16, 7, -1, kIconColour},
            {204, 213, 6, 5, -1, kDigitColour},
            {217, 229, 31, 20, kCraftColour},
        };
        for (const SpriteSpec& s : specs) {
            for (int n = s.first; n <= s.last; ++n) {
                const uint8_t width = s.width;
                std::vector<uint8_t>& bank = banks[size_t(n <= 216   ? 0
                                                          : n <= 297 ? 1
                                                          : n <= 546 ? 2
                                                                     : 3)];
                const size_t at = size_t(n) * 4;
                directory[at] = uint8_t(bank.size());
                directory[at + 1] = uint8_t(bank.size() >> 8);
                directory[at + 2] = width;
                directory[at + 3] = s.height;
                const uint8_t colour = uint8_t(s.colour < 0 ? s.base + (n - s.first) : s.colour);
                bank.insert(bank.end(), size_t(width) * s.height, colour);
            }
        }
        level_set = build_level_set(levels);
        std::vector<uint8_t> unpacked;
        for (const Map& m : maps) unpacked.insert(unpacked.end(), m.begin(), m.end());
        map_block = ice_pack(unpacked);
        for (size_t i = 0; i < 768; ++i) palette.push_back(uint8_t((i * 5) % 64));
        for (int phase = 0; phase < 3; ++phase)
            for (int x = 0; x < 320; ++x) water_surface.push_back(uint8_t(0x54 + phase));

        content.sprite_directory = directory;
        for (size_t b = 0; b < 4; ++b) content.sprite_banks[b] = banks[b];
        content.level_set = level_set;
        content.map_block = map_block;
        content.game_palette = palette;
        content.water_surface = water_surface;
    }
};

// A machine on fixture content, in the game layout.
struct GameMachine {
    explicit GameMachine(const std::vector<FixtureLevel>& levels = {FixtureLevel{}},
                         const std::vector<Map>& maps = {floor_map()})
        : data(std::make_unique<FixtureContent>(levels, maps)), m(data->content) {
        m.pc->bios().set_video_mode(0x13);
        set_game_display(m.p().pc, m.p().display);
    }
    Program& p() { return m.p(); }
    GameState& g() { return m.p().game; }
    uint8_t& background(int x, int y) { return m.pixel(p().display.background_page, x, y); }
    uint8_t& draw_page(int x, int y) { return m.pixel(p().display.draw_page, x, y); }
    uint8_t& status(int x, int y) { return m.pixel(p().display.status_area, x, y); }

    std::unique_ptr<FixtureContent> data;
    TestMachine m;
};

}  // namespace zog::test
