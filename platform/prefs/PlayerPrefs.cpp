/*
 * Forwards the static preference calls to one store, picked afresh on each call by Current. An
 * installed store wins; otherwise a function-local in-memory store is built on first use. The
 * setters and getters add no checks or caching of their own, so results, defaults and failures are
 * the store's.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/ProcessState.h"
#include "platform/prefs/PrefsStore.h"

namespace platform {

namespace {

PrefsStore* g_installed = nullptr;

PrefsStore& BuiltIn() {
    static PrefsStore store;
    static bool registered = false;
    // Registers the reset a single time, however often the fallback is used. The callback empties
    // the store but keeps the object, so references to it stay valid.
    if (!registered) {
        registered = true;
        ProcessState::RegisterReset(&store, [] { store.DeleteAll(); });
    }
    return store;
}

}  // namespace

void PlayerPrefs::Install(PrefsStore* store) {
    g_installed = store;
}
PrefsStore* PlayerPrefs::installedStore() {
    return g_installed;
}
PrefsStore& PlayerPrefs::Current() {
    return g_installed ? *g_installed : BuiltIn();
}

bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    return Current().SetInt(key, value);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Current().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Current().DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Current().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Current().Save();
}

}  // namespace platform
