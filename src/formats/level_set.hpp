#pragma once
// The level set: one read-only byte image holding both level orders, every
// level's records and lists, the titles and both code lists, found through
// 16-bit references (byte offsets within the image). Everything is read with
// little-endian accessors.
//
// Layout of the image (the records themselves are fixed by the game; where they
// lie is the level compiler's choice, and all of it is found from the header):
//
//   offset 0  u16  reference to LevelOrder[0] (one player)
//   offset 2  u16  reference to LevelOrder[1] (two players)
//   offset 4  u16  reference to LevelCodeList[0]
//   offset 6  u16  reference to LevelCodeList[1]
//
// A byte outside the image reads as 0xFF, so that a damaged image ends every
// list (0xFFFF, 0xFF) instead of being read past its end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/arith.hpp"
#include "formats/byte_order.hpp"

namespace zog {

// Class descriptors named by level data (passenger and object lists).
enum class ObjectClassId : uint16_t {
    man = 0x7720,
    lady = 0x7848,
    granny = 0x77B4,
    stone = 0x78DC,
    bird = 0x7630,
    triceratops = 0x766C,
    dinosaur = 0x76A8,
    tree = 0x76E4,
};

// Item classes named by a tree's item list.
enum class ItemClassId : uint16_t {
    food_1 = 0x7970,
    food_2 = 0x7984,
    food_3 = 0x7998,
    food_4 = 0x79AC,
    food_5 = 0x79C0,
    food_6 = 0x79D4,
    food_7 = 0x79E8,
    food_8 = 0x79FC,
    food_9 = 0x7A10,
    extra_life = 0x7A24,
    multiplier_token = 0x7A38,
};

// Ends the level orders and the passenger, route, object and item lists.
inline constexpr uint16_t kListEnd = 0xFFFF;
// Ends a code list where the next code would begin; 0x00 ends a code or a title.
inline constexpr uint8_t kCodeListEnd = 0xFF;
// Control bytes of a title: centre this line, next line.
inline constexpr uint8_t kTitleCentre = 0xFE;
inline constexpr uint8_t kTitleNewLine = 0x0D;

inline constexpr size_t kLevelSetHeaderBytes = 8;
inline constexpr size_t kPlatformRecordBytes = 16;
inline constexpr size_t kPassengerRecordBytes = 6;
inline constexpr size_t kRouteStepBytes = 4;
inline constexpr size_t kMapBytes = 320;
inline constexpr size_t kMapBlockBytes = 32000;
// The maps the scenes are played over, kept out of the levels' way: a plain
// cave, and one with room for the title logo.
inline constexpr uint16_t kPlainMap = 0;
inline constexpr uint16_t kLogoMap = 90;

inline constexpr std::array<uint16_t, 2> levels_in_mode{69, 81};
inline constexpr std::array<uint8_t, 3> multiplier_limit{3, 9, 99};
inline constexpr std::array<int16_t, 3> crash_limit{3100, 2300, 1380};
inline constexpr int16_t energy_full = 23099;
inline constexpr uint32_t score_max = 999999;

// Level data's vertical values are on a 256-row scale; this maps them onto the
// play field's 192 rows.
constexpr int16_t three_quarters(int16_t v) {
    return int16_t(v - asr16(v, 2));
}
// Level data's waiting times are in ticks; this turns them into frames.
constexpr int16_t one_and_half(int16_t t) {
    return int16_t(uint16_t(t) + uint16_t(asr16(t, 1)));
}

// Words of an ObjectRecord, its class included.
constexpr size_t object_record_words(uint16_t class_id) {
    switch (ObjectClassId(class_id)) {
        case ObjectClassId::tree:
            return 3;
        case ObjectClassId::dinosaur:
            return 5;
        default:
            return 4;
    }
}

// A copy of a level's 26-byte record. The fields from offset 13 on lie at odd
// offsets, which is why this is bytes with accessors and not a struct of fields.
struct LevelRecord {
    static constexpr size_t kBytes = 26;
    static constexpr size_t kMapOffset = 0, kPlatforms = 2, kPassengers = 4, kObjects = 6,
                            kDeliveries = 8, kTitle = 10, kWind = 12, kStart = 13, kWater = 21,
                            kWaterSpeed = 23, kSpare = 25;

    std::array<uint8_t, kBytes> bytes{};

    uint16_t map_offset() const { return u16(kMapOffset); }
    uint16_t platforms() const { return u16(kPlatforms); }
    uint16_t passengers() const { return u16(kPassengers); }
    uint16_t objects() const { return u16(kObjects); }
    uint8_t deliveries() const { return bytes[kDeliveries]; }
    uint16_t title() const { return u16(kTitle); }
    uint8_t wind() const { return bytes[kWind]; }
    int16_t start_x(int player) const { return int16_t(u16(kStart + size_t(player) * 4)); }
    int16_t start_y(int player) const { return int16_t(u16(kStart + size_t(player) * 4 + 2)); }
    int16_t water() const { return int16_t(u16(kWater)); }
    int16_t water_speed() const { return int16_t(u16(kWaterSpeed)); }
    uint8_t spare() const { return bytes[kSpare]; }

  private:
    uint16_t u16(size_t at) const { return le16(bytes, at); }
};

struct PlatformRecord {
    int16_t left, right, y, door_x, wait_x, object_x, number;
};

struct PassengerRecord {
    uint16_t class_id;
    int16_t platform;
    uint16_t route;
};

struct RouteStep {
    uint16_t platform;
    uint16_t wait;
};

// An object record: its class and the words after it, of which as many belong to
// the record as the class has (object_record_words); the rest read 0.
struct ObjectRecord {
    uint16_t class_id;
    std::array<uint16_t, 4> words;
};

class LevelSet {
  public:
    explicit constexpr LevelSet(std::span<const uint8_t> image) : image_(image) {}

    uint8_t byte(uint16_t ref) const { return at(ref); }
    uint16_t word(uint16_t ref) const { return word_at(ref); }

    // The references of the header; mode 0 is one player, 1 two players.
    uint16_t level_order(int mode) const { return word(uint16_t(mode * 2)); }
    uint16_t code_list(int mode) const { return word(uint16_t(4 + mode * 2)); }

    // LevelOrder[mode][index]: the reference of a LevelRecord, kListEnd past the end.
    uint16_t level_ref(int mode, uint16_t index) const {
        return word_at(size_t(level_order(mode)) + size_t(index) * 2);
    }
    // Entries of LevelOrder[mode] before its end mark.
    uint16_t order_length(int mode) const;

    LevelRecord level_record(uint16_t ref) const;

    // A platform list ends with a word that has bit 15 set where a record would begin.
    bool ends_platforms(uint16_t ref) const { return (word(ref) & 0x8000) != 0; }
    PlatformRecord platform(uint16_t ref) const;

    bool ends_passengers(uint16_t ref) const { return word(ref) == kListEnd; }
    PassengerRecord passenger(uint16_t ref) const;

    bool ends_route(uint16_t ref) const { return word(ref) == kListEnd; }
    RouteStep route_step(uint16_t ref) const;

    bool ends_objects(uint16_t ref) const { return word(ref) == kListEnd; }
    ObjectRecord object(uint16_t ref) const;
    // The reference of the record after the one at `ref`.
    uint16_t next_object(uint16_t ref) const {
        return uint16_t(ref + 2 * object_record_words(word(ref)));
    }

    // A title's bytes up to and including its 0x00 (cut at the image's end).
    std::span<const uint8_t> title(uint16_t ref) const;

    // The characters of code number `index` of the mode's LevelCodeList, without
    // its 0x00; empty when the list ends before it.
    std::span<const uint8_t> code(int mode, uint16_t index) const;

  private:
    // Offsets past a reference do not wrap around to the image's start.
    uint8_t at(size_t offset) const { return offset < image_.size() ? image_[offset] : 0xFF; }
    uint16_t word_at(size_t offset) const { return uint16_t(at(offset) | at(offset + 1) << 8); }
    int16_t s16_at(size_t offset) const { return int16_t(word_at(offset)); }
    // Bytes from `ref` up to and including the first `end`, cut at the image's end.
    std::span<const uint8_t> run_to(uint16_t ref, uint8_t end) const;

    std::span<const uint8_t> image_;
};

}  // namespace zog
