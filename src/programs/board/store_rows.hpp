#pragma once
// The schema's versions and the statements of both databases, which differ
// only in their spelling of a few types.
#include <array>
#include <string_view>

namespace zog {

struct Migration {
    int version;
    std::string_view sqlite, postgres;
};

inline constexpr std::array<Migration, 1> kMigrations{{
    {1,
     "CREATE TABLE runs (id INTEGER PRIMARY KEY, name TEXT NOT NULL, whole_game INTEGER NOT NULL,"
     " level INTEGER NOT NULL, players INTEGER NOT NULL, difficulty INTEGER NOT NULL,"
     " frames INTEGER NOT NULL, score INTEGER NOT NULL, energy INTEGER NOT NULL,"
     " finale INTEGER NOT NULL, submitted TEXT NOT NULL, demo TEXT NOT NULL);"
     "CREATE INDEX runs_by_frames ON runs (whole_game, level, players, difficulty, frames,"
     " submitted, id);"
     "CREATE INDEX runs_by_score ON runs (whole_game, players, difficulty, score DESC, submitted,"
     " id);",
     "CREATE TABLE runs (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name TEXT NOT NULL,"
     " whole_game BOOLEAN NOT NULL, level INTEGER NOT NULL, players INTEGER NOT NULL,"
     " difficulty INTEGER NOT NULL, frames BIGINT NOT NULL, score BIGINT NOT NULL,"
     " energy INTEGER NOT NULL, finale BOOLEAN NOT NULL, submitted TEXT NOT NULL,"
     " demo TEXT NOT NULL);"
     "CREATE INDEX runs_by_frames ON runs (whole_game, level, players, difficulty, frames,"
     " submitted, id);"
     "CREATE INDEX runs_by_score ON runs (whole_game, players, difficulty, score DESC, submitted,"
     " id);"},
}};

// The columns every query of runs reads, in this order.
#define ZOG_RUN_COLUMNS \
    "id, name, whole_game, level, players, difficulty, frames, score, energy, finale, submitted"

}  // namespace zog
