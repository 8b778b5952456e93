#include "Game/Utility/CrosshairTarget.h"

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"

namespace Game::Utility {

void CrosshairTarget::Update() {
    const TransformVariableSO* variable = aimLookAt.get();
    const platform::Transform* aim = variable ? variable->value().get() : nullptr;
    if (!aim) return;
    // The ray starts at the RayCaster's own origin; without one it cannot be cast.
    const TransformReference& origin = m_rayCaster.m_origin;
    if ((origin.useVariable && !origin.variable.get()) || !origin.value().get()) return;
    if (m_rayCaster.RayCast(aim->forward())) transform().position(m_rayCaster.hitInfo.point);
}

void CrosshairTarget::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("aimLookAt", aimLookAt);
    archive.Field("m_rayCaster", m_rayCaster);
}

}  // namespace Game::Utility
