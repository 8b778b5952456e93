#pragma once
// UIFollowAnimation: moves a UI element (the follower) straight towards another (the target) by at
// most maxSpeed x unscaled frame time per frame, in the UI layer's position units (world positions;
// screen pixels on an overlay canvas), and fires onTargetReached on every frame it ends within 0.1
// of it. The follower is always written with z = 0. The follower's (x, y) when created is kept in
// originalPosition for ResetPosition. A non-finite position of either element skips the frame.
#include "Game/BindableEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

class UIFollowAnimation : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    void ResetPosition();

    void Serialize(platform::Archive& archive) override;

    float maxSpeed = 1.0f;
    platform::Ref<platform::RectTransform> follower;
    platform::Ref<platform::RectTransform> target;
    VoidBindableEvent onTargetReached;

protected:
    platform::Vector2 originalPosition{0, 0};
};

}  // namespace Game::UI
