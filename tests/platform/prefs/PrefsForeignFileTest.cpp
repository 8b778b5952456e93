// Files written by something other than this store: SQLite is used directly to craft them.
#include <sqlite3.h>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform::testing {
namespace {

// Helpers that reach the database file through their own SQLite connection, bypassing PrefsStore.
// The tests call them only on a file that no store has open at that moment.
class PrefsForeignFileTest : public PrefsFileTest {
protected:
    static void Exec(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and has to go back through sqlite3_free, which
        // accepts the null left after a success.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    static int CountRows(const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        // Stays -1 if opening, preparing or stepping fails, so a failure can't pass for an empty
        // table.
        int count = -1;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one. Finalizing null does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }
};

TEST_F(PrefsForeignFileTest, EntriesOfAnUnknownKindAreIgnoredButLeftInTheFile) {
    const std::string path = PathOf("prefs.db");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        store->SetInt("coins", 10);
    }
    // Three rows the store must skip: a kind it does not know, a number beyond the int32 maximum
    // of 2147483647, and text where kind 0 needs a number. One warning covers all three.
    Exec(path,
         "INSERT INTO entries VALUES('future kind', 9, 'x');"
         "INSERT INTO entries VALUES('too big', 0, 5000000000);"
         "INSERT INTO entries VALUES('int as text', 0, 'seven');");
    {
        auto store = OpenClean(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("coins"), 10);
        EXPECT_FALSE(store->HasKey("future kind"));
        EXPECT_EQ(store->GetInt("too big", -1), -1);
        EXPECT_EQ(store->GetInt("int as text", -1), -1);
        EXPECT_EQ(log().CountContaining(LogLevel::Warning, "3 entries of an unknown kind"), 1u);
        // A write under such a key replaces it like any other.
        store->SetInt("int as text", 7);
    }
    // "coins" plus the three inserted rows: the skipped ones were kept, and the new "int as text"
    // replaced its row instead of adding a fifth.
    EXPECT_EQ(CountRows(path), 4);
    auto store = OpenClean(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("int as text"), 7);
}

TEST_F(PrefsForeignFileTest, ADatabaseOfAnotherShapeIsMovedAsideWhole) {
    const std::string path = PathOf("prefs.db");
    // A sound SQLite file whose table has the expected name but other columns, so the shape alone
    // must cause the recovery.
    Exec(
        path,
        "CREATE TABLE entries(id INTEGER PRIMARY KEY, note TEXT); INSERT INTO entries(note) VALUES('mine');");
    PrefsOpenResult result = PrefsStore::Open(path);
    ASSERT_EQ(result.status, PrefsOpenStatus::RecoveredCorrupt) << result.message;
    EXPECT_EQ(result.store->size(), 0u);
    EXPECT_EQ(CountRows(result.movedAsidePath), 1);
    EXPECT_TRUE(result.store->SetInt("fresh", 1));
}

}  // namespace
}  // namespace platform::testing
