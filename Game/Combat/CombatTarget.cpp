/*
 * Computes the aim point and the attackable state on demand from the transform, the object and two
 * serialized fields.
 */
#include "Game/Combat/CombatTarget.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::Combat {

// On an unrotated object at the origin with scale 2, offset (0, 1, 0) gives (0, 2, 0).
platform::Vector3 CombatTarget::position() const { return transform().TransformPoint(_targetPositionOffset); }

bool CombatTarget::canBeAttacked() const { return _canBeAttacked && gameObject().activeInHierarchy(); }

void CombatTarget::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_canBeAttacked", _canBeAttacked);
    archive.Field("_targetPositionOffset", _targetPositionOffset);
}

}  // namespace Game::Combat
