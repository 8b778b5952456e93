/*
 * Resolves the authored target reference to a transform and passes it to the indicator's
 * SetTarget. The indicator receives the transform found at that moment, so a later change of the
 * variable needs another ProvideTarget() call.
 */
#include "Game/UI/IndicatorTargetProvider.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::UI {

void IndicatorTargetProvider::OnEnable() {
    if (provideOnEnable) ProvideTarget();
}

void IndicatorTargetProvider::ProvideTarget() {
    if (target.useVariable && !target.variable.get()) {
        // Variable mode without its asset sends null, which clears the indicator's previous target
        // instead of leaving it in place.
        ProvideTarget(nullptr);
        return;
    }
    ProvideTarget(target.value().get());
}

void IndicatorTargetProvider::ProvideTarget(platform::Transform* newTarget) {
    if (IndicatorUI* held = indicator.get()) held->SetTarget(newTarget);
}

void IndicatorTargetProvider::Reset() {
    // Replaces any indicator already assigned.
    indicator = gameObject().GetComponentInChildren<IndicatorUI>(true);
}

void IndicatorTargetProvider::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("indicator", indicator);
    archive.Field("target", target);
    archive.Field("provideOnEnable", provideOnEnable);
}

}  // namespace Game::UI
