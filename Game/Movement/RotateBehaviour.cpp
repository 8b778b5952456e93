/*
 * Resolves the authored axis to a vector each frame and turns the object about it in its own
 * space.
 */
#include "Game/Movement/RotateBehaviour.h"

#include "Game/AxisUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Game::Movement {

void RotateBehaviour::Update() {
    const platform::Vector3 axis = AxisUtility::Resolve(rotateAxis);
    if (platform::math::SqrMagnitude(axis) == 0.0f) return;
    // A speed of 90 with a frame time of 0.02 turns the object 1.8 degrees.
    transform().Rotate(axis, speed * m_deltaTime.value(), platform::Space::Self);
}

void RotateBehaviour::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("rotateAxis", rotateAxis);
    archive.Field("speed", speed);
    archive.Field("m_deltaTime", m_deltaTime);
}

}  // namespace Game::Movement
