#pragma once
// PlayerPrefs: the static facade over the current preference store, so game code reads
// `PlayerPrefs::GetInt("Current Level Index", 0)`.
//
// The current store is the one installed with Install (the game installs its file store at start-up);
// without one, a built-in in-memory store serves, emptied whenever a new Engine starts so every test
// begins with an empty store. A store that is destroyed while installed uninstalls itself. Main thread
// only. Operations and rules are those of PrefsStore.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class PrefsStore;

class PlayerPrefs {
public:
    // Makes `store` current (not owned); null returns to the built-in in-memory store.
    static void Install(PrefsStore* store);
    static PrefsStore* installedStore();
    static PrefsStore& Current();

    static bool SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Flushes the store to storage.
    static bool Save();
};

}  // namespace platform
