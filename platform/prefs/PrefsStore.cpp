/*
 * Keeps preferences in a hash map that answers the reads, and passes changes on to an optional
 * SQLite database. Open takes the file lock, loads the rows into the map and, if the file is
 * damaged, moves it aside and tries once more with a new one. Setters go through Set, which writes
 * to the database first and then updates the map, recording in the entry whether the write
 * succeeded. Without a database the same code runs on the map alone and reports success.
 */
#include "platform/prefs/PrefsStore.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/internal/PrefsDatabase.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp is 16 characters plus the terminator, so 32 bytes leave room to spare.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Renames the store and its -wal / -shm companions to "<path>.corrupt-<stamp>[-n]" so that nothing is
// lost and a stale log can never be replayed into the fresh store. Returns the new name of the store
// file, or empty (with `error`) when the store itself could not be moved.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".corrupt-" + UtcStamp();
    std::string target = stem;
    std::error_code ec;
    // Two recoveries within one second would get the same stamp, so a taken name gets a counter:
    // stem, then stem-2, then stem-3. Checking matters because a POSIX rename silently replaces an
    // existing file.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = fmt::format("{}-{}", stem, n);
    if (fs::exists(path, ec)) {
        fs::rename(path, target, ec);
        if (ec) {
            error = fmt::format("cannot move '{}' aside: {}", path, ec.message());
            return {};
        }
    }
    // SQLite finds these files by the database's name, so they take the new name too and stay
    // paired with the damaged store.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            // The database is already aside; a log left behind must not meet the fresh store.
            error = fmt::format("cannot move '{}' aside: {}", companion, ec.message());
            return {};
        }
    }
    return target;
}

}  // namespace

// Defined here rather than in the header because the unique_ptr member needs the complete
// PrefsDatabase type to destroy it.
PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    // Keeps PlayerPrefs from holding a dangling pointer; a store that is not the installed one
    // leaves the installation alone.
    if (PlayerPrefs::installedStore() == this) PlayerPrefs::Install(nullptr);
}

PrefsOpenResult PrefsStore::Open(const std::string& path, PrefsOpenOptions options) {
    PrefsOpenResult result;
    // Moves `result` out, so a caller must return the value at once and not touch `result`
    // afterwards.
    const auto failed = [&](PrefsOpenStatus status, std::string message) {
        result.status = status;
        result.message = fmt::format("Preference store '{}': {}", path, message);
        result.store.reset();
        Log::Error(result.message);
        return std::move(result);
    };
    if (path.empty()) return failed(PrefsOpenStatus::Failed, "no path given");

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name such as "prefs.db" has no parent, and there is no folder to create. A
    // folder that already exists is not an error.
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec)
            return failed(PrefsOpenStatus::Failed, fmt::format("cannot create its folder: {}", ec.message()));
    }

    // Only a regular file is ever treated as a store (and so ever moved aside).
    if (const fs::file_status status = fs::status(path, ec);
        fs::exists(status) && !fs::is_regular_file(status))
        return failed(PrefsOpenStatus::Failed, "the path exists and is not a regular file");

    std::string error;
    // Taken before the database is opened or renamed, so two games cannot both repair the same
    // file. It is declared before `attempt`, so on an early return the lock is released last.
    detail::PrefsLock lock;
    switch (lock.Acquire(path, error)) {
        case detail::PrefsLock::Result::Locked:
            break;
        case detail::PrefsLock::Result::HeldElsewhere:
            return failed(PrefsOpenStatus::InUse, error);
        case detail::PrefsLock::Result::Failed:
            return failed(PrefsOpenStatus::Failed, error);
    }

    auto store = std::make_unique<PrefsStore>();
    store->path_ = path;
    const auto onRow = [&](const detail::PrefsRow& row) {
        Entry entry;
        // The value came from the file, so a later Set of the same value can skip the disk.
        entry.persisted = true;
        switch (row.kind) {
            case PrefsKind::Int:
                entry.value = row.intValue;
                break;
            case PrefsKind::Float:
                entry.value = row.floatValue;
                break;
            case PrefsKind::String:
                // The row's text is a view into SQLite's buffer, which the next step may
                // overwrite, so it is copied.
                entry.value = std::string(row.text);
                break;
        }
        store->Adopt(std::string(row.key), std::move(entry));
    };

    auto attempt = detail::PrefsDatabase::Open(path, options.durability, onRow);
    result.status = PrefsOpenStatus::Opened;
    if (attempt.outcome == detail::PrefsDatabase::Outcome::Corrupt) {
        // Damage can surface halfway through reading, after some rows were already adopted; they
        // must not mix with the fresh store.
        store->entries_.clear();
        const std::string reason = attempt.error;
        attempt = {};  // closes the damaged file before it is renamed
        std::string moveError;
        result.movedAsidePath = MoveAside(path, moveError);
        if (result.movedAsidePath.empty())
            return failed(PrefsOpenStatus::Failed, fmt::format("{}; {}", reason, moveError));
        Log::Warning(
            fmt::format("Preference store '{}' is damaged ({}); it was moved to '{}' and a fresh store "
                        "was started.",
                        path, reason, result.movedAsidePath));
        // Tried only once more: a second Corrupt outcome ends as Failed in the switch below, with
        // no further renaming. The lock is still held, because its file is separate from the ones
        // that were moved.
        attempt = detail::PrefsDatabase::Open(path, options.durability, onRow);
        result.status = PrefsOpenStatus::RecoveredCorrupt;
    }
    switch (attempt.outcome) {
        case detail::PrefsDatabase::Outcome::Ok:
            break;
        case detail::PrefsDatabase::Outcome::Busy:
            return failed(PrefsOpenStatus::InUse,
                          fmt::format("the store is locked by another program ({})", attempt.error));
        case detail::PrefsDatabase::Outcome::Corrupt:
        case detail::PrefsDatabase::Outcome::Failed:
            return failed(PrefsOpenStatus::Failed, attempt.error);
    }
    if (attempt.skippedRows > 0)
        Log::Warning(fmt::format(
            "Preference store '{}': {} entries of an unknown kind were ignored (left in the file).", path,
            attempt.skippedRows));
    // The database object now owns the lock, so the file stays claimed for as long as the
    // connection is open.
    attempt.db->AdoptLock(std::move(lock));
    store->db_ = std::move(attempt.db);
    result.store = std::move(store);
    if (result.status == PrefsOpenStatus::RecoveredCorrupt)
        result.message =
            fmt::format("Preference store '{}' was damaged and moved to '{}'; a fresh store was started.",
                        path, result.movedAsidePath);
    else
        result.message = fmt::format("Preference store '{}' opened ({} keys).", path, result.store->size());
    return result;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenOrInMemory(const std::string& path, PrefsOpenOptions options) {
    // Open has already logged the cause of a failure; the warning below adds what it means for the
    // player.
    PrefsOpenResult result = Open(path, options);
    if (result.store) return std::move(result.store);
    Log::Warning(
        "The game continues with a preference store in memory: progress of this session will not be saved.");
    return std::make_unique<PrefsStore>();
}

void PrefsStore::Adopt(std::string key, Entry entry) {
    entries_.insert_or_assign(std::move(key), std::move(entry));
}

const PrefsStore::Entry* PrefsStore::Find(std::string_view key) const {
    // KeyHash and equal_to<> are transparent, so the lookup works on the view without building a
    // std::string.
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

template <class T, class V>
bool PrefsStore::Set(std::string_view key, V&& value) {
    // The iterator stays valid until the end of the method, since nothing in between changes the
    // map.
    auto it = entries_.find(key);
    // An entry whose last write failed skips this shortcut, so setting the same value again
    // retries the disk.
    if (it != entries_.end() && it->second.persisted) {
        // Writing what the file already holds changes nothing.
        if (const T* held = std::get_if<T>(&it->second.value)) {
            if constexpr (std::is_same_v<T, float>) {
                // Compares bits, not values. With ==, a NaN would be rewritten each time, and
                // changing 0.0 to -0.0 would be dropped as no change.
                if (std::memcmp(held, &value, sizeof(float)) == 0) return true;
            } else if (*held == value) {
                return true;
            }
        }
    }
    bool written = true;
    if (db_) {
        if constexpr (std::is_same_v<T, std::int32_t>)
            written = db_->WriteInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            written = db_->WriteFloat(key, value);
        else
            written = db_->WriteText(key, value);
    }
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    if constexpr (std::is_same_v<T, std::string>) {
        // Assigning into the held string can reuse its buffer; an entry of another kind gets a new
        // string instead.
        if (std::string* text = std::get_if<std::string>(&it->second.value))
            text->assign(value.data(), value.size());
        else
            it->second.value = std::string(value);
    } else {
        it->second.value = value;
    }
    it->second.persisted = written;
    return written;
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    return Set<std::int32_t>(key, value);
}
bool PrefsStore::SetFloat(std::string_view key, float value) {
    return Set<float>(key, value);
}
bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Set<std::string>(key, value);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Entry* e = Find(key);
    // get_if gives null when the entry holds another kind, so a missing key and a mismatched kind
    // both end in the default.
    const std::int32_t* v = e ? std::get_if<std::int32_t>(&e->value) : nullptr;
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = Find(key);
    const float* v = e ? std::get_if<float>(&e->value) : nullptr;
    return v ? *v : defaultValue;
}

std::string_view PrefsStore::GetStringView(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = Find(key);
    const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
    // A default comes back as the caller's own view, so it lives only as long as the text the
    // caller passed in.
    return v ? std::string_view(*v) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return std::string(GetStringView(key, defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool PrefsStore::TryGetKind(std::string_view key, PrefsKind& kind) const {
    const Entry* e = Find(key);
    if (!e) return false;
    // Relies on the variant's alternatives being in PrefsKind order: int 0, float 1, string 2.
    // Reordering either one breaks this cast.
    kind = static_cast<PrefsKind>(e->value.index());
    return true;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return true;
    // Like a failed write, a failed delete still takes effect in memory.
    const bool written = !db_ || db_->Delete(key);
    entries_.erase(it);
    return written;
}

bool PrefsStore::DeleteAll() {
    // Runs even when the map is empty, because the file may still hold rows that were skipped
    // while loading.
    const bool written = !db_ || db_->DeleteAll();
    entries_.clear();
    return written;
}

bool PrefsStore::Save() {
    // A memory store has nothing to flush, which counts as success.
    return !db_ || db_->Checkpoint();
}

}  // namespace platform
