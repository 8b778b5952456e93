#pragma once
// CanvasGroup: alpha, interactable and blocks-raycasts for a whole subtree. Groups multiply (alpha) and
// AND (the flags) down the hierarchy, up to and including a group with ignoreParentGroups. Disabled
// groups and groups on inactive objects have no effect. Alpha is clamped to [0, 1] (NaN reads as 1).
#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    void alpha(float v);
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined state of every group on the object and its ancestors.
    static CanvasGroupState Resolve(const GameObject& object);

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override { alpha(alpha_); }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform
