#pragma once
// GamePlayerPrefs: the game's one way into the preference store. Booleans are stored as integers
// (true = 1, false = 0) and read back as "non-zero". In every save operation the value comes first,
// then the key. The store itself decides when entries reach the disk; Save() asks it to flush.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class GamePlayerPrefs {
public:
    GamePlayerPrefs() = delete;

    static void Save();
    // Deletes every key: all saved progress.
    static void DeleteSaveData();
    static bool HasKey(std::string_view key);

    static void SaveInt(std::int32_t value, std::string_view key);
    static std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SaveFloat(float value, std::string_view key);
    static float LoadFloat(std::string_view key, float defaultValue = 0.0f);
    static void SaveString(std::string_view value, std::string_view key);
    static std::string LoadString(std::string_view key, std::string_view defaultValue = {});
    static void SaveBool(bool value, std::string_view key);
    static bool LoadBool(std::string_view key, bool defaultValue = false);
};

}  // namespace Game
