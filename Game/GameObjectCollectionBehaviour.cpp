#include "Game/GameObjectCollectionBehaviour.h"

namespace Game {

void GameObjectCollectionBehaviour::EnableAll(bool active) {
    // Index loop: an activation may run code that edits the list.
    const auto& items = m_collection.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (platform::GameObject* item = items[i].get()) item->SetActive(active);
}

void GameObjectCollectionBehaviour::EnableRandom() {
    if (platform::GameObject* item = GetRandom().get()) item->SetActive(true);
}

void GameObjectCollectionBehaviour::DisableRandom() {
    if (platform::GameObject* item = GetRandom().get()) item->SetActive(false);
}

}  // namespace Game
