#include "Game/Utility/RandomGameObjectActivator.h"

#include "Game/CollectionUtility.h"
#include "platform/core/Archive.h"

namespace Game::Utility {

void RandomGameObjectActivator::EnableRandom() {
    SetRandom(true);
}

void RandomGameObjectActivator::DisableRandom() {
    SetRandom(false);
}

void RandomGameObjectActivator::DisableAll() {
    for (const platform::Ref<platform::GameObject>& ref : gameObjects)
        if (platform::GameObject* object = ref.get()) object->SetActive(false);
}

void RandomGameObjectActivator::SetRandom(bool active) {
    if (gameObjects.empty()) return;
    if (platform::GameObject* object = CollectionUtility::GetRandom(gameObjects).get())
        object->SetActive(active);
}

void RandomGameObjectActivator::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("gameObjects", gameObjects);
}

}  // namespace Game::Utility
