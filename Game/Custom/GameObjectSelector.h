#pragma once
// GameObjectSelector: shows the scene object of a saved choice (the chosen drone in a mission). Given
// the same key as the Selector whose choice it shows; saves nothing. Select(index) deactivates every
// listed object and activates the one at the index limited to the list (an empty list does nothing).
#include <cstdint>
#include <vector>

#include "Game/PlayerPrefValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::Custom {

class GameObjectSelector : public platform::Behaviour {
public:
    void OnEnable() override { Load(); }
    void Load() { Select(m_selected.value()); }
    void Select(std::int32_t index);

    void Serialize(platform::Archive& archive) override;

    PlayerPrefInt m_selected;
    std::vector<platform::Ref<platform::GameObject>> m_gameObjects;
};

}  // namespace Game::Custom
