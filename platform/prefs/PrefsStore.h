#pragma once
// PrefsStore: the persistent key-value preference store. Each key holds one 32-bit integer, one 32-bit
// float or one text. Main thread only.
//
// Storage. A file store is one SQLite database in WAL mode. Every set and delete is written through
// before it returns: one prepared statement with bound key and value, committed on its own. With WAL and
// synchronous=NORMAL a committed write is in the operating system's hands when the call returns, so it
// survives the game being killed at any moment (the SIGKILL test proves this); it may be lost, but never
// corrupted, by a power cut before the next checkpoint. Save() checkpoints the log into the database
// with fsync, so everything written before Save() also survives a power cut. Durability::PowerLoss
// (synchronous=FULL) fsyncs every write instead, at the price of one disk flush per set.
//
// Reads come from an in-memory copy loaded when the store opens: no SQL runs on a read, and GetInt,
// GetFloat, GetStringView and HasKey never allocate.
//
// Kinds. A getter returns the stored value only when the key holds that kind: reading with GetInt a key
// that holds a float or a text returns the default (and likewise for the other getters). Writing a key
// replaces its entry, whatever kind it held. Keys are arbitrary texts (quotes, spaces, non-ASCII
// letters, the empty text); keys and values always reach SQL as bound parameters.
//
// A write that fails on disk (disk full, I/O error) is logged as an error and reported by returning
// false; the in-memory copy still takes the value, so the running game stays consistent with what it
// did, and the next write of that key tries the disk again.
//
// Opening (PrefsStore::Open) never deletes anything:
//  - a file that is not a database, is corrupt or fails the integrity check is renamed to
//    "<file>.corrupt-<UTC timestamp>" (with its -wal and -shm companions), a warning is logged and a
//    fresh store is started in its place;
//  - a store held by another running game (an exclusive flock on "<file>.lock") is not touched: Open
//    reports PrefsOpenStatus::InUse with a clear message;
//  - a file that cannot be read or created (permissions, I/O errors), or a path that is not a regular
//    file (a folder, a device), is not touched either: PrefsOpenStatus::Failed.
//  - entries of a kind this store does not know are ignored with a warning and left in the file.
// OpenOrInMemory turns those two failures into an error in the log and an in-memory store, so the game
// still runs (its progress of that session is not saved).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace platform {

namespace detail {
class PrefsDatabase;
}

enum class PrefsKind : std::uint8_t { Int = 0, Float = 1, String = 2 };

// What a file store promises for an acknowledged write.
enum class PrefsDurability : std::uint8_t {
    ProcessKill,  // synchronous=NORMAL: survives the process being killed (the default)
    PowerLoss,    // synchronous=FULL: also survives a power cut, one fsync per write
};

enum class PrefsOpenStatus : std::uint8_t {
    Opened,            // the existing store (or a new empty one) is open
    RecoveredCorrupt,  // the old file was moved aside; a fresh store is open
    InUse,             // another running game holds the store; nothing was touched
    Failed,            // the file cannot be opened or created; nothing was touched
};

struct PrefsOpenOptions {
    PrefsDurability durability = PrefsDurability::ProcessKill;
};

class PrefsStore;

struct PrefsOpenResult {
    std::unique_ptr<PrefsStore> store;  // null when status is InUse or Failed
    PrefsOpenStatus status = PrefsOpenStatus::Failed;
    std::string message;         // what happened, for the log and the user
    std::string movedAsidePath;  // where a corrupt store was moved (RecoveredCorrupt only)
};

class PrefsStore {
public:
    // A store that lives only in memory (tests, and the fallback when no file can be used).
    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens or creates the store file at `path`, creating its folder. See the header comment.
    static PrefsOpenResult Open(const std::string& path, PrefsOpenOptions options = {});
    // Open, logging what happened; an in-memory store when the file cannot be used.
    static std::unique_ptr<PrefsStore> OpenOrInMemory(const std::string& path, PrefsOpenOptions options = {});

    // Each setter returns whether the value is stored durably (always true in memory).
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored text without a copy; valid until the key is next written or deleted.
    std::string_view GetStringView(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // The kind a key holds; false when the key is missing.
    bool TryGetKind(std::string_view key, PrefsKind& kind) const;
    std::size_t size() const { return entries_.size(); }

    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Checkpoints the write-ahead log into the database file with fsync (power-loss safe from here).
    bool Save();

    bool isPersistent() const { return db_ != nullptr; }
    // The file of a persistent store; empty in memory.
    const std::string& path() const { return path_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        std::variant<std::int32_t, float, std::string> value;
        bool persisted = false;  // the file holds this value
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    template <class T, class V>
    bool Set(std::string_view key, V&& value);
    const Entry* Find(std::string_view key) const;
    void Adopt(std::string key, Entry entry);

    Map entries_;
    std::unique_ptr<detail::PrefsDatabase> db_;
    std::string path_;
};

}  // namespace platform
