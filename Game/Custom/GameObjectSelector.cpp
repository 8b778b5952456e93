/*
 * Shows one object out of a list according to a saved index, by switching the whole list off and
 * then one entry on.
 */
#include "Game/Custom/GameObjectSelector.h"

#include "platform/core/Archive.h"

namespace Game::Custom {

void GameObjectSelector::Select(std::int32_t index) {
    for (const auto& object : m_gameObjects)
        if (platform::GameObject* g = object.get()) g->SetActive(false);
    if (m_gameObjects.empty()) return;
    const std::int32_t last = static_cast<std::int32_t>(m_gameObjects.size()) - 1;
    // Limits the index to the list: with 3 objects, -2 gives 0 and 7 gives 2.
    const std::int32_t chosen = index < 0 ? 0 : (index > last ? last : index);
    if (platform::GameObject* g = m_gameObjects[static_cast<std::size_t>(chosen)].get()) g->SetActive(true);
}

void GameObjectSelector::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_selected", m_selected);
    archive.Field("m_gameObjects", m_gameObjects);
}

}  // namespace Game::Custom
