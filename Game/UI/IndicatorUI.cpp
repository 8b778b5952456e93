/*
 * Resolves the target anew each frame and lets it drive both the pointer's position and its
 * visibility. SetTarget only swaps the reference; the pointer reacts at the next Update.
 */
#include "Game/UI/IndicatorUI.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::UI {

platform::Transform* IndicatorUI::currentTarget() const {
    // Tested before value() is called, so a missing variable asset is never read through.
    if (target.useVariable && !target.variable.get()) return nullptr;
    return target.value().get();
}

void IndicatorUI::Update() {
    platform::Transform* followed = currentTarget();
    if (followed) UpdatePosition(followed->position());
    platform::RectTransform* rect = pointer().get();
    if (!rect) return;
    platform::GameObject& object = rect->gameObject();
    // SetActive is called only when the state has to change, not on every frame.
    if (object.activeSelf() != (followed != nullptr)) object.SetActive(followed != nullptr);
}

void IndicatorUI::SetTarget(platform::Transform* newTarget) {
    // The whole reference is replaced, so a variable assigned earlier no longer steers this
    // indicator.
    target = TransformReference(platform::Ref<platform::Transform>(newTarget));
}

void IndicatorUI::Serialize(platform::Archive& archive) {
    IndicatorUIBase::Serialize(archive);
    archive.Field("target", target);
}

}  // namespace Game::UI
