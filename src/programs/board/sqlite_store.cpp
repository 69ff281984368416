#include "programs/board/sqlite_store.hpp"

#include <sqlite3.h>

#include <mutex>
#include <optional>

#include "programs/board/store_rows.hpp"

namespace zog {

namespace {

// A compiled statement, used again and again: bind() starts a new run, step() moves to the next
// row, and integer() and text() read columns counted from 0 while step() has returned true. It
// must be destroyed before its connection is closed.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // When this fails SQLite leaves s_ null, so the throw leaves nothing to finalise.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to ?1, ?2, ... of a statement reset for a new run.
    template <class... Values>
    Statement& bind(const Values&... values) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. The reset
        // keeps the old values, so they are cleared apart.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        // The comma fold runs from left to right, so the first value goes to ?1, the second to ?2.
        int i = 0;
        (bind_one(++i, values), ...);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    int64_t integer(int column) { return sqlite3_column_int64(s_, column); }
    std::string text(int column) {
        // The text is asked for before its length, because reading it may convert the value and
        // change the byte count. NULL becomes an empty string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return t ? std::string(t, size_t(sqlite3_column_bytes(s_, column))) : std::string();
    }

  private:
    void bind_one(int i, int64_t v) { check(sqlite3_bind_int64(s_, i, v)); }
    void bind_one(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string need not outlive
        // the call.
        check(sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT));
    }
    void check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// The column numbers follow the order of ZOG_RUN_COLUMNS: a column added or moved there must be
// changed here too. The casts undo the widening to int64_t in add().
StoredRun read_run(Statement& s) {
    StoredRun r;
    r.id = s.integer(0);
    r.name = s.text(1);
    r.run.whole_game = s.integer(2) != 0;
    r.run.level = uint16_t(s.integer(3));
    r.run.players = uint16_t(s.integer(4));
    r.run.difficulty = uint16_t(s.integer(5));
    r.run.frames = uint64_t(s.integer(6));
    r.run.score = uint32_t(s.integer(7));
    r.run.energy = int16_t(s.integer(8));
    r.run.finale = s.integer(9) != 0;
    r.submitted = s.text(10);
    return r;
}

class SqliteStore : public Store {
  public:
    explicit SqliteStore(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, which makes lock_ necessary.
        // NOFOLLOW refuses a path that is a symbolic link.
        const int rc = sqlite3_open_v2(
            path.c_str(), &db_,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
            nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still gives a handle, which holds the message and has to be
            // closed; it is null only when there was no memory for it.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError(path + ": " + why);
        }
        try {
            prepare();
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the
            // connection is closed here.
            close();
            throw;
        }
    }
    ~SqliteStore() override { close(); }

    void prepare() {
        // Set first, so that the statements below wait up to five seconds for another process's
        // lock instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        migrate();
        insert_.emplace(db_,
                        "INSERT INTO runs (name, whole_game, level, players, difficulty, frames,"
                        " score, energy, finale, submitted, demo)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        // Four equal columns and then the sort order match the index runs_by_frames, so SQLite can
        // read the best runs straight from it and stop at the limit.
        by_frames_.emplace(db_, "SELECT " ZOG_RUN_COLUMNS
                                " FROM runs WHERE whole_game = 0 AND level = ?1 AND players = ?2"
                                " AND difficulty = ?3 ORDER BY frames, submitted, id LIMIT ?4");
        by_score_.emplace(db_, "SELECT " ZOG_RUN_COLUMNS
                               " FROM runs WHERE whole_game = 1 AND players = ?1"
                               " AND difficulty = ?2 ORDER BY score DESC, submitted, id LIMIT ?3");
        recent_.emplace(db_, "SELECT " ZOG_RUN_COLUMNS " FROM runs ORDER BY id DESC LIMIT ?1");
        // A whole game is stored with the last level it reached, so its level is folded to 0 here:
        // games that ended on levels 3 and 8 count as one board, as BoardKey expects.
        boards_.emplace(db_,
                        "SELECT whole_game, CASE WHEN whole_game = 1 THEN 0 ELSE level END AS lv,"
                        " players, difficulty, COUNT(*) FROM runs"
                        " GROUP BY whole_game, lv, players, difficulty"
                        " ORDER BY whole_game, players, difficulty, lv");
        demo_.emplace(db_, "SELECT demo FROM runs WHERE id = ?1");
        version_.emplace(db_, "SELECT MAX(version) FROM schema_migrations");
    }
    // Finalises the statements before closing, as sqlite3_close refuses a connection that still
    // has some. After a failed prepare() some of them are empty, and resetting those does nothing.
    void close() {
        insert_.reset();
        by_frames_.reset();
        by_score_.reset();
        recent_.reset();
        boards_.reset();
        demo_.reset();
        version_.reset();
        sqlite3_close(db_);
    }

    StoredRun add(const std::string& name, const VerifiedRun& run,
                  const std::string& demo) override {
        // The time is taken before waiting for the lock, so a busy store does not delay it.
        StoredRun r{0, name, run, utc_now()};
        std::lock_guard guard(lock_);
        insert_
            ->bind(name, int64_t(run.whole_game), int64_t(run.level), int64_t(run.players),
                   int64_t(run.difficulty), int64_t(run.frames), int64_t(run.score),
                   int64_t(run.energy), int64_t(run.finale), r.submitted, demo)
            .step();
        // The connection remembers only its latest insert, so the id must be read under the same
        // lock as the insert.
        r.id = sqlite3_last_insert_rowid(db_);
        return r;
    }
    std::vector<StoredRun> board(const BoardKey& key, int limit) override {
        std::lock_guard guard(lock_);
        // For whole games key.level is not used.
        Statement& s = key.whole_game ? by_score_->bind(int64_t(key.players),
                                                        int64_t(key.difficulty), int64_t(limit))
                                      : by_frames_->bind(int64_t(key.level), int64_t(key.players),
                                                         int64_t(key.difficulty), int64_t(limit));
        return rows(s);
    }
    std::vector<StoredRun> recent(int limit) override {
        std::lock_guard guard(lock_);
        return rows(recent_->bind(int64_t(limit)));
    }
    std::vector<BoardSummary> boards() override {
        std::vector<BoardSummary> out;
        {
            std::lock_guard guard(lock_);
            Statement& s = boards_->bind();
            while (s.step()) {
                BoardSummary b;
                b.key = {s.integer(0) != 0, uint16_t(s.integer(1)), uint16_t(s.integer(2)),
                         uint16_t(s.integer(3))};
                b.runs = s.integer(4);
                out.push_back(b);
            }
        }
        // The lock is released first, because board() takes it again and a std::mutex cannot be
        // locked twice by one thread. at(0) finds a run, since a group has at least one row and no
        // method here deletes any.
        for (BoardSummary& b : out) b.best = board(b.key, 1).at(0);
        return out;
    }
    std::optional<std::string> demo(int64_t id) override {
        std::lock_guard guard(lock_);
        Statement& s = demo_->bind(id);
        if (!s.step()) return {};
        return s.text(0);
    }
    int schema_version() override {
        std::lock_guard guard(lock_);
        Statement& s = version_->bind();
        return s.step() ? int(s.integer(0)) : 0;
    }

  private:
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the message is freed.
            const std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError("SQLite: " + why);
        }
    }
    // In one transaction that holds the file's write lock from its start, so
    // that two boards opening one file at once do not both migrate it.
    void migrate() {
        exec("BEGIN IMMEDIATE");
        try {
            exec(
                "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
                " applied TEXT NOT NULL)");
            int current = 0;
            {
                // MAX over an empty table is NULL, which COALESCE turns into 0: a new file is at
                // version 0.
                Statement s(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
                if (s.bind().step()) current = int(s.integer(0));
            }
            if (current > kSchemaVersion)
                throw StoreError("the database is at schema version " + std::to_string(current) +
                                 ", newer than this zog-board's " + std::to_string(kSchemaVersion));
            for (const Migration& m : kMigrations) {
                // A new file at 0 gets migration 1; the next opening finds 1 recorded and skips
                // it. Recording the version in the same transaction keeps the tables and their
                // number in step.
                if (m.version <= current) continue;
                exec(std::string(m.sqlite).c_str());
                Statement s(db_,
                            "INSERT INTO schema_migrations (version, applied) VALUES (?1, ?2)");
                s.bind(int64_t(m.version), utc_now()).step();
            }
            exec("COMMIT");
        } catch (...) {
            // The result is ignored, so that the error that led here is the one reported.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Expects a statement just bound, and lock_ held by the caller.
    std::vector<StoredRun> rows(Statement& s) {
        std::vector<StoredRun> out;
        while (s.step()) out.push_back(read_run(s));
        return out;
    }

    sqlite3* db_ = nullptr;
    std::mutex lock_;
    // Optional, because they can be compiled only once the connection is open and the schema is
    // there.
    std::optional<Statement> insert_, by_frames_, by_score_, recent_, boards_, demo_, version_;
};

}  // namespace

std::unique_ptr<Store> open_sqlite_store(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace zog
