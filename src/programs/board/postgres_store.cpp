/*
 * Keeps the runs in PostgreSQL through a small fixed set of connections shared by the threads that
 * call the store. The constructor opens them all, brings the schema up to date on the first and
 * prepares the same statements on each. Every later query goes through with(), which borrows an
 * idle connection, runs one transaction on it and hands it back. Failures of the library come out
 * as StoreError, which callers can catch without knowing the database.
 */
#include "programs/board/postgres_store.hpp"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <type_traits>
#include <vector>

#include "programs/board/store_rows.hpp"

namespace zog {

namespace {

// Any number: the one lock that the boards sharing a database take while one
// of them migrates it.
constexpr int64_t kMigrationLock = 0x7a6f67;
// Four transactions can run at once, and a fifth caller waits in with() until a connection comes
// back.
constexpr size_t kConnections = 4;

// Reads columns by position, so the order has to match ZOG_RUN_COLUMNS: a change there needs one
// here. The score is read as 64 bits because a large unsigned one, such as 3000000000, does not
// fit a signed 32-bit integer.
StoredRun read_run(const pqxx::row& row) {
    StoredRun r;
    r.id = row[0].as<int64_t>();
    r.name = row[1].as<std::string>();
    r.run.whole_game = row[2].as<bool>();
    r.run.level = uint16_t(row[3].as<int>());
    r.run.players = uint16_t(row[4].as<int>());
    r.run.difficulty = uint16_t(row[5].as<int>());
    r.run.frames = uint64_t(row[6].as<int64_t>());
    r.run.score = uint32_t(row[7].as<int64_t>());
    r.run.energy = int16_t(row[8].as<int>());
    r.run.finale = row[9].as<bool>();
    r.submitted = row[10].as<std::string>();
    return r;
}

class PostgresStore : public Store {
  public:
    explicit PostgresStore(const std::string& url) {
        try {
            for (size_t i = 0; i < kConnections; ++i) {
                auto c = std::make_unique<pqxx::connection>(url);
                // The tables must exist before prepare() names them, so the first connection
                // migrates ahead of any preparing. Prepared statements belong to one connection,
                // which is why each prepares its own.
                if (i == 0) migrate(*c);
                prepare(*c);
                idle_.push_back(c.get());
                all_.push_back(std::move(c));
            }
        } catch (const pqxx::failure& e) {
            throw StoreError(std::string("PostgreSQL: ") + e.what());
        }
    }

    StoredRun add(const std::string& name, const VerifiedRun& run,
                  const std::string& demo) override {
        // The time is fixed here so that the row and the returned run hold the same text. The id
        // stays 0 until the insert returns the real one.
        StoredRun r{0, name, run, utc_now()};
        r.id = with([&](pqxx::work& w) {
            return w
                .exec_prepared1("insert", name, run.whole_game, int(run.level), int(run.players),
                                int(run.difficulty), int64_t(run.frames), int64_t(run.score),
                                int(run.energy), run.finale, r.submitted, demo)[0]
                .as<int64_t>();
        });
        return r;
    }
    std::vector<StoredRun> board(const BoardKey& key, int limit) override {
        return with([&](pqxx::work& w) {
            const pqxx::result rows =
                key.whole_game
                    ? w.exec_prepared("by_score", int(key.players), int(key.difficulty), limit)
                    : w.exec_prepared("by_frames", int(key.level), int(key.players),
                                      int(key.difficulty), limit);
            return runs(rows);
        });
    }
    std::vector<StoredRun> recent(int limit) override {
        return with([&](pqxx::work& w) { return runs(w.exec_prepared("recent", limit)); });
    }
    std::vector<BoardSummary> boards() override {
        std::vector<BoardSummary> out = with([&](pqxx::work& w) {
            std::vector<BoardSummary> found;
            for (const pqxx::row& row : w.exec_prepared("boards")) {
                BoardSummary b;
                b.key = {row[0].as<bool>(), uint16_t(row[1].as<int>()), uint16_t(row[2].as<int>()),
                         uint16_t(row[3].as<int>())};
                b.runs = row[4].as<int64_t>();
                found.push_back(b);
            }
            return found;
        });
        // Looked up after with() has given its connection back. Calling board() from inside the
        // work above would hold one connection while waiting for another, and four threads doing
        // so would wait for each other forever. A group has at least one run, so at(0) finds its
        // best.
        for (BoardSummary& b : out) b.best = board(b.key, 1).at(0);
        return out;
    }
    std::optional<std::string> demo(int64_t id) override {
        // The return type is spelled out because the two returns differ: an unknown id gives an
        // empty optional, which is not the same as a demo with no text.
        return with([&](pqxx::work& w) -> std::optional<std::string> {
            const pqxx::result r = w.exec_prepared("demo", id);
            if (r.empty()) return {};
            return r[0][0].as<std::string>();
        });
    }
    int schema_version() override {
        return with([&](pqxx::work& w) { return w.exec_prepared1("version")[0].as<int>(); });
    }

  private:
    static std::vector<StoredRun> runs(const pqxx::result& rows) {
        std::vector<StoredRun> out;
        for (const pqxx::row& row : rows) out.push_back(read_run(row));
        return out;
    }

    // In one transaction under the migration lock, so that boards starting
    // together on one database do not both migrate it.
    static void migrate(pqxx::connection& c) {
        // An exception before the commit rolls everything back, so a failed migration leaves
        // neither half a schema nor a version row. The lock goes with the transaction, whichever
        // way it ends.
        pqxx::work w(c);
        w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        w.exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
            " applied TEXT NOT NULL)");
        // Read after the lock is held: a board that waited for another's migration sees the
        // version it left and has nothing to repeat.
        const int current =
            w.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<int>();
        if (current > kSchemaVersion)
            throw StoreError("the database is at schema version " + std::to_string(current) +
                             ", newer than this zog-board's " + std::to_string(kSchemaVersion));
        for (const Migration& m : kMigrations) {
            // With `current` at 1, version 1 is skipped and the later ones run in the order of the
            // list, which therefore has to be ascending.
            if (m.version <= current) continue;
            w.exec(std::string(m.postgres));
            w.exec_params("INSERT INTO schema_migrations (version, applied) VALUES ($1, $2)",
                          m.version, utc_now());
        }
        w.commit();
    }
    static void prepare(pqxx::connection& c) {
        // The placeholders are filled by position from the arguments in add(), so the two lists
        // must change together.
        c.prepare("insert",
                  "INSERT INTO runs (name, whole_game, level, players, difficulty, frames, score,"
                  " energy, finale, submitted, demo)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING id");
        // Fewest frames rank first. Of two runs with 900 frames the one submitted earlier leads,
        // and the id settles what is still equal, so the order stays the same from query to query.
        c.prepare("by_frames", "SELECT " ZOG_RUN_COLUMNS
                               " FROM runs WHERE NOT whole_game AND level = $1 AND players = $2"
                               " AND difficulty = $3 ORDER BY frames, submitted, id LIMIT $4");
        c.prepare("by_score", "SELECT " ZOG_RUN_COLUMNS
                              " FROM runs WHERE whole_game AND players = $1 AND difficulty = $2"
                              " ORDER BY score DESC, submitted, id LIMIT $3");
        c.prepare("recent", "SELECT " ZOG_RUN_COLUMNS " FROM runs ORDER BY id DESC LIMIT $1");
        // Whole games are counted as level 0 whatever level their rows hold, so they form one
        // board for each pair of players and difficulty instead of one for each level.
        c.prepare("boards",
                  "SELECT whole_game, CASE WHEN whole_game THEN 0 ELSE level END AS lv, players,"
                  " difficulty, COUNT(*) FROM runs GROUP BY whole_game, lv, players, difficulty"
                  " ORDER BY whole_game, players, difficulty, lv");
        c.prepare("demo", "SELECT demo FROM runs WHERE id = $1");
        c.prepare("version", "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    }

    // Runs `work` in a transaction on a connection of the pool's.
    template <class Work>
    std::invoke_result_t<Work, pqxx::work&> with(Work work) {
        pqxx::connection* c = nullptr;
        {
            std::unique_lock guard(lock_);
            free_.wait(guard, [this] { return !idle_.empty(); });
            c = idle_.back();
            idle_.pop_back();
        }
        // Gives the connection back on every way out, exceptions included. It is declared outside
        // the try block so that the transaction inside is destroyed first: the next borrower could
        // not open its own on a connection that still had one.
        struct Back {
            PostgresStore& s;
            pqxx::connection* c;
            ~Back() {
                {
                    std::lock_guard guard(s.lock_);
                    s.idle_.push_back(c);
                }
                s.free_.notify_one();
            }
        } back{*this, c};
        try {
            pqxx::work w(*c);
            auto out = work(w);
            // The result is returned only once the commit has succeeded. If it fails, the caller
            // gets a StoreError and no id of a run that was not kept.
            w.commit();
            return out;
        } catch (const pqxx::failure& e) {
            throw StoreError(std::string("PostgreSQL: ") + e.what());
        }
    }

    std::mutex lock_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<pqxx::connection>> all_;
    // Points into `all_`, which owns the connections and does not change after the constructor.
    // `lock_` guards this list alone, as a borrowed connection has one user at a time.
    std::vector<pqxx::connection*> idle_;
};

}  // namespace

std::unique_ptr<Store> open_postgres_store(const std::string& url) {
    return std::make_unique<PostgresStore>(url);
}

}  // namespace zog
