/*
 * Separates objects of loaded scenes from template parts and tests their hide flags, so that
 * GetGameObjectsAll can keep just the editable scene objects.
 */
#include "Game/ResourcesUtility.h"

#include "platform/core/Scene.h"

namespace Game {

bool ResourcesUtility::IsPrefab(const platform::GameObject& obj) {
    const platform::Scene* scene = obj.scene();
    return scene == nullptr || !scene->isLoaded();
}

bool ResourcesUtility::IsEditable(const platform::Object& obj) {
    const platform::HideFlags flags = obj.hideFlags();
    // Whole values are compared, not single bits, so another combination that contains one of
    // these flags still counts as editable.
    return flags != platform::HideFlags::NotEditable && flags != platform::HideFlags::HideAndDontSave;
}

std::vector<platform::GameObject*> ResourcesUtility::GetGameObjectsAll() {
    std::vector<platform::GameObject*> all;
    platform::Engine::Get().FindObjectsOfTypeAll(all);
    std::vector<platform::GameObject*> out;
    for (platform::GameObject* g : all)
        if (IsEditableGameObject(*g)) out.push_back(g);
    return out;
}

}  // namespace Game
