#pragma once
// A level after its names are resolved and its values checked: what goes into
// the level-set image and what the level pictures show. Positions are in
// play-field pixels and rows; the image writer converts them to the stored units.
#include <array>
#include <string>
#include <vector>

#include "formats/level_set.hpp"
#include "levelc/field_picture.hpp"

namespace zog::levelc {

struct Platform {
    char name = 0;
    int left = 0, right = 0, y = 0, door_x = 0, wait_x = 0, object_x = 0, number = 0;
};

struct Stop {
    int platform = 0;  // index in the platform list
    int wait = 0;      // ticks; 0 after the last stop, where it is never used
};

struct Passenger {
    ObjectClassId class_id = ObjectClassId::man;
    int platform = 0;  // the stone's platform; 0 for the others
    std::vector<Stop> route;
};

struct Object {
    ObjectClassId class_id = ObjectClassId::tree;
    int platform = 0;  // tree, triceratops
    std::vector<ItemClassId> items;
    int wait = 0, speed = 0;  // bird
    int x = 0, y = 0;         // dinosaur: reference x and the row of its feet
    int step = 0;             // triceratops
};

struct Point {
    int x = 0, y = 0;
};

// The ten pixels the craft tests against the ground, relative to its top-left.
inline constexpr Point kCraftProbe[] = {{5, 0},  {17, 0},  {25, 0}, {5, 6},   {25, 6},
                                        {5, 12}, {25, 12}, {5, 19}, {17, 19}, {25, 19}};

struct Level {
    std::string name, file;
    int map_line = 0;    // the line of `map` in the file
    std::string region;  // empty when the level names none
    TileMap map{};
    std::vector<std::string> title;
    std::array<std::string, 2> code;  // per mode; empty when the level has none
    std::array<int, 2> code_line{};
    int wind = 0;
    int water_y = 0;  // play-field row of the water line
    int water_speed = 0;
    int deliveries = 0;
    std::array<Point, 2> start{};  // the crafts' reference points (16 right of, 10 below top-left)
    std::vector<Platform> platforms;
    std::vector<Passenger> passengers;
    std::vector<Object> objects;
};

// The craft's sprite is 31 x 20; a start point is 16 pixels right of its left
// edge and 10 rows below its top.
inline constexpr int kCraftWidth = 31, kCraftHeight = 20;
inline constexpr int kStartDx = 16, kStartDy = 10;

}  // namespace zog::levelc
