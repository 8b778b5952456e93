#pragma once
// PrefsDatabase: the SQLite file behind a PrefsStore, with its lock file and prepared statements.
// Private to the prefs module; SQLite itself appears only in PrefsDatabase.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {

// One row as loaded from the file.
struct PrefsRow {
    std::string_view key;
    PrefsKind kind;
    std::int32_t intValue;
    float floatValue;
    std::string_view text;
};

// An exclusive advisory lock on "<store>.lock", held while a store is open. Released by the kernel when
// the process dies, so a killed game never leaves its store locked.
class PrefsLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };
    PrefsLock() = default;
    ~PrefsLock();
    PrefsLock(PrefsLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    PrefsLock& operator=(PrefsLock&&) = delete;

    // On HeldElsewhere, `error` names the holding process when it is known.
    Result Acquire(const std::string& storePath, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

class PrefsDatabase {
public:
    enum class Outcome { Ok, Corrupt, Busy, Failed };
    struct OpenAttempt {
        std::unique_ptr<PrefsDatabase> db;
        Outcome outcome = Outcome::Failed;
        std::string error;
        std::size_t skippedRows = 0;  // rows of an unknown kind or value, left in the file untouched
    };

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens `path` (the caller holds the lock), checks it and passes every row to `onRow`.
    static OpenAttempt Open(const std::string& path, PrefsDurability durability,
                            const std::function<void(const PrefsRow&)>& onRow);

    bool WriteInt(std::string_view key, std::int32_t value);
    bool WriteFloat(std::string_view key, float value);
    bool WriteText(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    bool Checkpoint();

    const std::string& path() const { return path_; }
    // Keeps the store's lock until the database is closed.
    void AdoptLock(PrefsLock&& lock);

private:
    PrefsDatabase();
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    std::unique_ptr<PrefsLock> lock_;
};

}  // namespace platform::detail
