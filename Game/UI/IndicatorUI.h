#pragma once
// IndicatorUI: an indicator following a target transform. Every frame, while the target exists, the
// pointer is placed for the target's position and then shown; otherwise it is hidden. The position
// is updated before the pointer is shown, so it never appears at a stale place. A target reference
// in variable mode without its variable asset counts as no target.
#include "Game/References.h"
#include "Game/UI/IndicatorUIBase.h"

namespace Game::UI {

class IndicatorUI : public IndicatorUIBase {
public:
    void Update() override;

    // Replaces the target with a constant reference to `newTarget`; null clears it.
    void SetTarget(platform::Transform* newTarget);

    // The transform the target names now, if it exists.
    platform::Transform* currentTarget() const;

    void Serialize(platform::Archive& archive) override;

    TransformReference target;
};

}  // namespace Game::UI
