/*
 * Wraps one SQLite connection and the lock file that guards it. Open checks the file in stages,
 * from header to WAL mode to page check to table, then streams the rows to a callback and prepares
 * the write statements that the object keeps. The write and delete methods bind their values and
 * finish in Run, which steps the statement and makes it ready for reuse. Failures while opening
 * are sorted into Corrupt, Busy or Failed, and the caller decides from that whether to move the
 * file.
 */
#include "platform/prefs/internal/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace platform::detail {

namespace {

// The value column has no declared type, so integers, floats and texts share it, and `kind` tells
// how to read a row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Keys and texts are bound with their length; an empty view may carry a null pointer, which SQLite would
// take for NULL.
const char* TextPointer(std::string_view s) {
    return s.empty() ? "" : s.data();
}

PrefsDatabase::Outcome Classify(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261, and
    // 261 & 0xff is 5, SQLITE_BUSY. Corrupt makes the store move the file aside, so a code belongs
    // there only if it speaks of the file's content.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return PrefsDatabase::Outcome::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsDatabase::Outcome::Busy;
        default:
            return PrefsDatabase::Outcome::Failed;
    }
}

// A non-empty file must start with SQLite's header text. Checked before SQLite sees the file, because
// SQLite, on failing to read a file that is not a database, deletes its -wal companion when it closes.
bool HasDatabaseHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // missing (a new store) or unreadable: SQLite reports it
    // An empty file is a new database; a read error is SQLite's to report, not a reason to move the file.
    char header[16] = {};
    const ssize_t n = ::read(fd, header, sizeof header);
    ::close(fd);
    // The header text is 15 characters plus its terminating zero, hence 16 bytes. A file of 1 to
    // 15 bytes fails the length test and counts as not a database.
    return n <= 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

std::string ErrorText(sqlite3* db, int rc) {
    // SQLite may leave no handle when it cannot allocate one; then only the generic text for the
    // code is available.
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

}  // namespace

// ---- lock ----

PrefsLock::~PrefsLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the flock
}

PrefsLock::Result PrefsLock::Acquire(const std::string& storePath, std::string& error) {
    const std::string lockPath = storePath + ".lock";
    // Opened without O_TRUNC, so a process that fails to get the lock leaves the holder's number
    // readable.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot open the lock file '{}': {}", lockPath, std::strerror(errno));
        return Result::Failed;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of stalling start-up until
    // the other game ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because later calls may overwrite errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char buffer[32] = {};
            const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            // The file holds "1234\n", from which the message takes "1234". It can be empty if the
            // holder has locked it but not yet written its number; the message then leaves the
            // process out.
            const std::string_view holder =
                n > 0 ? std::string_view(buffer, static_cast<std::size_t>(n)) : "";
            error = holder.empty() ? "the store is in use by another running game"
                                   : fmt::format("the store is in use by another running game (process {})",
                                                 holder.substr(0, holder.find('\n')));
            ::close(fd);
            return Result::HeldElsewhere;
        }
        error = fmt::format("cannot lock '{}': {}", lockPath, std::strerror(err));
        ::close(fd);
        return Result::Failed;
    }
    // Record who holds the store, for the message another game would show.
    const std::string pid = fmt::format("{}\n", ::getpid());
    // A failure here is ignored: the flock is what claims the store, and the number only serves
    // the message.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // Stored only on success; the failing paths above close the descriptor themselves.
    fd_ = fd;
    return Result::Locked;
}

// ---- database ----

PrefsDatabase::PrefsDatabase() = default;

PrefsDatabase::~PrefsDatabase() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones. Finalizing null does nothing, so an object that Open built only partly is
    // handled as well.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    if (db_) sqlite3_close(db_);
    // Releasing the lock earlier would let another game open the file while this connection is
    // still finishing.
    lock_.reset();  // only after the database is closed
}

void PrefsDatabase::AdoptLock(PrefsLock&& lock) {
    lock_ = std::make_unique<PrefsLock>(std::move(lock));
}

PrefsDatabase::OpenAttempt PrefsDatabase::Open(const std::string& path, PrefsDurability durability,
                                               const std::function<void(const PrefsRow&)>& onRow) {
    OpenAttempt attempt;
    // Owns the connection from the start, so an early return below closes it along with the
    // statements prepared so far.
    std::unique_ptr<PrefsDatabase> self(new PrefsDatabase());
    self->path_ = path;
    const auto fail = [&](int rc, std::string what) {
        attempt.outcome = Classify(rc);
        attempt.error = fmt::format("{}: {}", what, ErrorText(self->db_, rc));
        return std::move(attempt);
    };

    if (!HasDatabaseHeader(path)) {
        attempt.outcome = Outcome::Corrupt;
        attempt.error = "the file is not a database";
        return attempt;
    }
    // NOMUTEX drops SQLite's own locking on the connection, so it must not be used from two
    // threads at once.
    int rc = sqlite3_open_v2(path.c_str(), &self->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open the database");
    sqlite3_extended_result_codes(self->db_, 1);

    // journal_mode is the first statement that reads the file: a file that is not a database fails here.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(self->db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // Copied into a string because finalizing the statement frees SQLite's text.
    std::string mode =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc, "cannot switch the database to WAL mode");
    if (mode != "wal") {
        attempt.outcome = Outcome::Failed;
        attempt.error = fmt::format("the database refused WAL mode (journal mode '{}')", mode);
        return attempt;
    }
    // SQLite does not keep this setting in the file, so it has to be given on each open.
    const char* sync =
        durability == PrefsDurability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (rc = sqlite3_exec(self->db_, sync, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, "cannot set the synchronous mode");

    // quick_check walks every page of the file: damaged pages and broken b-trees show up here.
    rc = sqlite3_prepare_v2(self->db_, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const std::string check =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc, "the integrity check could not run");
    // The check returns the single row "ok", or a description of the first problem, since the
    // argument 1 limits it to one.
    if (check != "ok") {
        attempt.outcome = Outcome::Corrupt;
        attempt.error = fmt::format("the integrity check failed: {}", check);
        return attempt;
    }

    // An existing table named entries is left as it is, whatever its columns; the SELECT below
    // finds out whether they fit.
    if (rc = sqlite3_exec(self->db_, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, "cannot create the entries table");

    rc = sqlite3_prepare_v2(self->db_, "SELECT key, kind, value FROM entries", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        // A database of some other shape under our file name is not a store we can use.
        if ((rc & 0xff) == SQLITE_ERROR) {
            attempt.outcome = Outcome::Corrupt;
            attempt.error = fmt::format("not a preference store: {}", sqlite3_errmsg(self->db_));
            return attempt;
        }
        return fail(rc, "cannot read the entries");
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        PrefsRow row{};
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The text is fetched before its length, as the fetch may convert the value. Both views in
        // the row last only until the next step, so onRow must copy what it keeps.
        row.key =
            std::string_view(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        const sqlite3_int64 kind = sqlite3_column_int64(statement, 1);
        const int type = sqlite3_column_type(statement, 2);
        bool valid = false;
        if (kind == static_cast<int>(PrefsKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            // SQLite integers have 64 bits. A stored 2147483648 is one above the int32 maximum, so
            // the row is counted as skipped and not cut down to a wrong number.
            valid = v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max();
            row.kind = PrefsKind::Int;
            row.intValue = static_cast<std::int32_t>(v);
        } else if (kind == static_cast<int>(PrefsKind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
            // SQLite keeps NaN as NULL; a float entry written as NULL is NaN.
            row.kind = PrefsKind::Float;
            // WriteFloat widened the float to a double, which is exact, so narrowing it again
            // restores the same number.
            row.floatValue = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(sqlite3_column_double(statement, 2));
            valid = true;
        } else if (kind == static_cast<int>(PrefsKind::String) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            row.kind = PrefsKind::String;
            row.text = std::string_view(text ? text : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
            valid = true;
        }
        if (valid)
            onRow(row);
        else
            ++attempt.skippedRows;
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error, and only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the entries");

    const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        // The persistent flag tells SQLite that these statements will be kept for a long time and
        // reused.
        return sqlite3_prepare_v3(self->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    };
    // One statement covers new and existing keys. If a key held the integer 5 and is now set to
    // the float 2.5, its row changes to kind 1 and value 2.5.
    if (rc = prepare("INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     &self->upsert_);
        rc != SQLITE_OK)
        return fail(rc, "cannot prepare the write statement");
    if (rc = prepare("DELETE FROM entries WHERE key = ?1", &self->delete_); rc != SQLITE_OK)
        return fail(rc, "cannot prepare the delete statement");
    if (rc = prepare("DELETE FROM entries", &self->deleteAll_); rc != SQLITE_OK)
        return fail(rc, "cannot prepare the delete statement");

    attempt.outcome = Outcome::Ok;
    attempt.db = std::move(self);
    return attempt;
}

bool PrefsDatabase::Run(sqlite3_stmt* statement, const char* what, std::string_view key) {
    // No transaction is opened around the step, so SQLite commits each statement on its own.
    const int rc = sqlite3_step(statement);
    // A statement that has been stepped must be reset before it accepts new bindings. Clearing
    // them drops the pointers to the caller's key and text, which were bound without a copy.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error(
        fmt::format("Preference store '{}': cannot {} '{}': {}", path_, what, key, sqlite3_errmsg(db_)));
    return false;
}

bool PrefsDatabase::WriteInt(std::string_view key, std::int32_t value) {
    // SQLITE_STATIC means SQLite makes no copy, so the key's bytes must stay unchanged until Run
    // has finished.
    sqlite3_bind_text64(upsert_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsKind::Int));
    sqlite3_bind_int(upsert_, 3, value);
    return Run(upsert_, "write", key);
}

bool PrefsDatabase::WriteFloat(std::string_view key, float value) {
    sqlite3_bind_text64(upsert_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsKind::Float));
    // Open turns the NULL back into a quiet NaN, so a NaN survives a restart, though not its exact
    // bits.
    if (std::isnan(value))
        sqlite3_bind_null(upsert_, 3);
    else
        sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    return Run(upsert_, "write", key);
}

bool PrefsDatabase::WriteText(std::string_view key, std::string_view value) {
    sqlite3_bind_text64(upsert_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsKind::String));
    // An empty text must be stored as TEXT and not NULL, because Open accepts a String row only
    // with a TEXT value and would skip it otherwise.
    sqlite3_bind_text64(upsert_, 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    return Run(upsert_, "write", key);
}

bool PrefsDatabase::Delete(std::string_view key) {
    sqlite3_bind_text64(delete_, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // Deleting a key that has no row still ends in SQLITE_DONE and so counts as success.
    return Run(delete_, "delete", key);
}

bool PrefsDatabase::DeleteAll() {
    // There is no key filter, so rows that Open skipped go too. The last argument is only wording
    // for the error log.
    return Run(deleteAll_, "delete", "every key");
}

bool PrefsDatabase::Checkpoint() {
    // TRUNCATE copies the whole log into the database file and then cuts the log to zero length.
    // If another connection is in the way, SQLite reports busy, and this returns false.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error(fmt::format("Preference store '{}': cannot flush to storage: {}", path_, sqlite3_errmsg(db_)));
    return false;
}

}  // namespace platform::detail
