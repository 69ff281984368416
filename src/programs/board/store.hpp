#pragma once
// Where the board keeps its runs: SQLite in one file, or a PostgreSQL database
// that several boards share. Every query is a prepared statement; the schema
// is brought up to the program's version when the store opens.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "programs/board/verify.hpp"

namespace zog {

// The schema's versions, in order; a store applies those it has not yet.
inline constexpr int kSchemaVersion = 1;

struct StoredRun {
    int64_t id = 0;
    std::string name;
    VerifiedRun run;
    std::string submitted;  // UTC, ISO 8601 to the millisecond
};

// Which board: one level of a mode and difficulty, or whole games of them.
struct BoardKey {
    bool whole_game = false;
    uint16_t level = 0;  // 0 for whole games
    uint16_t players = 1, difficulty = 1;
};

struct BoardSummary {
    BoardKey key;
    int64_t runs = 0;
    StoredRun best;
};

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// All of them safe to call from several threads at once; a fault of the
// database throws StoreError.
class Store {
  public:
    virtual ~Store() = default;
    // Stores a verified run with its demo: its id and submission time.
    virtual StoredRun add(const std::string& name, const VerifiedRun& run,
                          const std::string& demo) = 0;
    // Levels: fewest frames first; whole games: highest score first; ties
    // earliest first.
    virtual std::vector<StoredRun> board(const BoardKey& key, int limit) = 0;
    virtual std::vector<StoredRun> recent(int limit) = 0;
    virtual std::vector<BoardSummary> boards() = 0;
    virtual std::optional<std::string> demo(int64_t id) = 0;
    virtual int schema_version() = 0;
};

// `where` is a file name for SQLite, or a postgresql:// URL.
std::unique_ptr<Store> open_store(const std::string& where);

// What a store keeps for the time of a submission, now.
std::string utc_now();

}  // namespace zog
