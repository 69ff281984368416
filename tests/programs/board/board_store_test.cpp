#include <gtest/gtest.h>
#include <sqlite3.h>

#include "programs/board/postgres_store.hpp"
#include "programs/board/sqlite_store.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

TEST(BoardStore, APasswordInTheDatabasesUrlIsNeverShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://zog:s3cret@db.example/board", "postgresql://zog:***@db.example/board"},
        {"postgresql://zog@db.example:5432/board", "postgresql://zog@db.example:5432/board"},
        {"postgresql://db.example:5432/board", "postgresql://db.example:5432/board"},
        {"board.sqlite", "board.sqlite"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(url_without_password(url), shown);
}

TEST(BoardStore, TheSchemaIsMigratedOnceAndANewerOneIsRefused) {
    const ScratchDir dir("board-store");
    const std::string file = (dir / "board.sqlite").string();
    open_sqlite_store(file)->add("A", VerifiedRun{}, "demo");
    EXPECT_EQ(open_sqlite_store(file)->schema_version(), kSchemaVersion);
    EXPECT_EQ(open_sqlite_store(file)->recent(10).size(), 1u);
    // As a later zog-board would leave it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO schema_migrations VALUES (99, 'later')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    try {
        open_sqlite_store(file);
        FAIL() << "a newer schema was taken";
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(),
                     "the database is at schema version 99, newer than this zog-board's 1");
    }
}

}  // namespace
}  // namespace zog
