#include "Game/Utility/PlayerPrefSetter.h"

#include "Game/GamePlayerPrefs.h"

namespace Game::Utility {

void PlayerPrefSetter::SetInteger(std::int32_t value) { GamePlayerPrefs::SaveInt(value, m_ID); }
void PlayerPrefSetter::SetBool(bool value) { GamePlayerPrefs::SaveBool(value, m_ID); }
void PlayerPrefSetter::SetFloat(float value) { GamePlayerPrefs::SaveFloat(value, m_ID); }
void PlayerPrefSetter::SetString(std::string_view value) { GamePlayerPrefs::SaveString(value, m_ID); }

void PlayerPrefSetter::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_ID", m_ID);
}

}  // namespace Game::Utility
