#pragma once
// The level sources as written, statement by statement, before any name is
// resolved or any value is checked against the map: a level file, the tile
// legend and the file of the two level orders. Parsing reports what is wrong
// with the text itself (unknown statements, missing or malformed values, a map
// of the wrong shape).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/level_set.hpp"
#include "levelc/diagnostics.hpp"
#include "levelc/field_picture.hpp"
#include "levelc/level_model.hpp"

namespace zog::levelc {

// A value and the line of the statement that gave it.
template <class T>
struct Located {
    T value{};
    int line = 0;
};

// Legend characters and the tile numbers they stand for.
using Legend = std::map<char, Located<int>>;

struct PlatformSource {
    int line = 0;
    char name = 0;
    std::optional<int> left, right, y, door_x, wait_x, object_x, number;
};

struct PassengerSource {
    int line = 0;
    ObjectClassId class_id = ObjectClassId::man;
    // A route: the platforms in order and the wait after each but the last.
    std::vector<char> stops;
    std::vector<int> waits;
    char stone_platform = 0;  // the stone only
};

struct ObjectSource {
    int line = 0;
    ObjectClassId class_id = ObjectClassId::tree;
    char platform = 0;               // tree, triceratops
    std::vector<ItemClassId> items;  // tree
    int wait = 0, speed = 0;         // bird
    int x = 0, y = 0;                // dinosaur: reference point and row of its feet
    int step = 0;                    // triceratops
};

struct LevelSource {
    std::string name;
    std::string file;
    std::vector<Located<std::string>> title;
    std::array<std::optional<Located<std::string>>, 2> code;
    std::optional<Located<int>> wind, water, water_speed, deliveries;
    std::optional<Located<std::string>> region;  // the part of the cave it belongs to
    std::array<std::optional<Located<Point>>, 2> start;
    Legend legend;
    int map_line = 0;  // the line of `map`, 0 when the level has none
    std::array<std::string, kMapRows> map_rows, mark_rows;
    std::vector<PlatformSource> platforms;
    std::vector<PassengerSource> passengers;
    std::vector<ObjectSource> objects;
};

struct OrdersSource {
    std::string file;
    std::array<std::vector<Located<std::string>>, 2> order;
};

// A sheet of tile compositions: maps with no level around them, each a
// LevelSource with only its name, file, legend, map line and map rows.
struct CompositionsSource {
    std::string file;
    std::optional<Located<std::string>> legend;  // the shared legend, relative to `file`
    std::vector<LevelSource> compositions;
};

// The item classes of a tree whose list is not given.
inline constexpr std::array<ItemClassId, 9> kTreeFood{
    ItemClassId::food_1, ItemClassId::food_9, ItemClassId::food_6,
    ItemClassId::food_8, ItemClassId::food_7, ItemClassId::food_2,
    ItemClassId::food_5, ItemClassId::food_4, ItemClassId::food_3};

LevelSource parse_level(std::string name, std::string file, std::string_view text,
                        Diagnostics& diagnostics);
CompositionsSource parse_compositions(std::string file, std::string_view text,
                                      Diagnostics& diagnostics);
Legend parse_legend(const std::string& file, std::string_view text, Diagnostics& diagnostics);
OrdersSource parse_orders(std::string file, std::string_view text, Diagnostics& diagnostics);

}  // namespace zog::levelc
