#pragma once
// IndicatorTargetProvider: hands a fixed target to an indicator (when enabled, if provideOnEnable).
// Without an indicator it does nothing. Reset() is the authoring tool's reset: it takes the first
// IndicatorUI on this object or below it.
#include "Game/References.h"
#include "Game/UI/IndicatorUI.h"
#include "platform/core/Behaviour.h"

namespace Game::UI {

class IndicatorTargetProvider : public platform::Behaviour {
public:
    void OnEnable() override;

    void ProvideTarget();
    void ProvideTarget(platform::Transform* newTarget);
    void Reset();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<IndicatorUI> indicator;
    TransformReference target;
    bool provideOnEnable = true;
};

}  // namespace Game::UI
