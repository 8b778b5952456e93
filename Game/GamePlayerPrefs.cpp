/*
 * Forwards each call straight to the platform preference store and keeps no cache or state of its
 * own, so what a load returns is decided by the store.
 */
#include "Game/GamePlayerPrefs.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Game {

using platform::PlayerPrefs;

void GamePlayerPrefs::Save() { PlayerPrefs::Save(); }
void GamePlayerPrefs::DeleteSaveData() { PlayerPrefs::DeleteAll(); }
bool GamePlayerPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

void GamePlayerPrefs::SaveInt(std::int32_t value, std::string_view key) { PlayerPrefs::SetInt(key, value); }
std::int32_t GamePlayerPrefs::LoadInt(std::string_view key, std::int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

void GamePlayerPrefs::SaveFloat(float value, std::string_view key) { PlayerPrefs::SetFloat(key, value); }
float GamePlayerPrefs::LoadFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

// Both parameters are string views, so a call with value and key swapped still compiles and stores
// the key under the value's text.
void GamePlayerPrefs::SaveString(std::string_view value, std::string_view key) {
    PlayerPrefs::SetString(key, value);
}
std::string GamePlayerPrefs::LoadString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

void GamePlayerPrefs::SaveBool(bool value, std::string_view key) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
// The default travels as 1 or 0 so that one integer read serves both cases: with defaultValue true
// and no entry, 1 != 0 gives true.
bool GamePlayerPrefs::LoadBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

}  // namespace Game
