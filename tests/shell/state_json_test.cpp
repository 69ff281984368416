/*
 * Builds a small level with two passengers and a bird, loads it, and looks for fragments in the
 * JSON text made from the program's state. The fragments cover plain variables, the high scores,
 * and objects and items whose numbers are written as class and state names.
 */
#include "shell/state_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.hpp"
#include "game/level_load.hpp"
#include "program/program.hpp"

namespace zog {
namespace {

TEST(StateJson, CarriesTheGameStateUnderTheNamesOfItsVariables) {
    test::FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::granny), 0}, {uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::bird), 0, 600, 40}};
    test::GameMachine gm({l});
    GameState& g = gm.g();
    g.player_count = 2;
    // The byte holds 254, yet the JSON must show it as the signed value -2.
    g.level_result = uint8_t(-2);
    load_level(gm.p());
    // Slot 7 is filled by hand after the level load, so the load cannot replace these values
    // before they are written out.
    g.items.item_sprite[7] = 296;
    g.items.item_class[7] = uint16_t(ItemClassId::extra_life);
    g.items.item_handler[7] = 3;
    const std::string json = state_json(gm.p());
    // The fragments include line breaks and indentation, so a change of layout fails here as well
    // as a change of name.
    for (const char* part : {
             "\"code_buffer\": \"NIC                 \"",
             "\"screen\": \"start_up\"",
             "\"high_scores\": [\n    \"FRED           20000\",\n    \"BARNEY         10000\",",
             "\"KALKI           1000\"\n  ]",
             "\"level_result\": -2",
             "\"water_y\": 191",
             "\"craft\": [",
             "\"frame\": 224",
             "\"cargo_destination\": 0",
             "\"platforms\": [",
             "\"occupant\": -1",
             "\"class\": \"granny\",\n      \"state\": \"route_next\"",
             "\"class\": \"stone\",\n      \"state\": \"rest_start\"",
             "\"class\": \"bird\",\n      \"state\": \"bird_start\"",
             "\"slot\": 7,\n      \"class\": \"extra_life\",\n      \"state\": \"item_lying\"",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

}  // namespace
}  // namespace zog
