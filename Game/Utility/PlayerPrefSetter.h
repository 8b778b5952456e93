#pragma once
// Writes bound values (a toggle, a slider, a text field) into the preference store under `m_ID`.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Utility {

class PlayerPrefSetter : public platform::Behaviour {
public:
    void SetInteger(std::int32_t value);
    void SetBool(bool value);
    void SetFloat(float value);
    void SetString(std::string_view value);

    void Serialize(platform::Archive& archive) override;

    std::string m_ID = "id";
};

}  // namespace Game::Utility
