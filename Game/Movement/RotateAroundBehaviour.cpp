/*
 * Orbits an object around a pivot, turning its position and rotation together each frame.
 */
#include "Game/Movement/RotateAroundBehaviour.h"

#include "Game/AxisUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Game::Movement {

void RotateAroundBehaviour::Update() {
    // Tested before value() is called, so a missing variable just skips the frame.
    if (around.useVariable && !around.variable.get()) return;
    const platform::Transform* pivot = around.value().get();
    if (!pivot) return;
    const platform::Vector3 axis = AxisUtility::Resolve(rotateAxis);
    // A zero axis gives no direction to turn about.
    if (platform::math::SqrMagnitude(axis) == 0.0f) return;
    const platform::Quaternion turn = platform::math::AngleAxis(speed * platform::Time::deltaTime(), axis);
    platform::Transform& self = transform();
    const platform::Vector3 center = pivot->position();
    // Turns the offset from the pivot, which keeps the distance: around x = 1, an object at x = 3
    // given a half turn about Y lands at x = -1.
    self.SetPositionAndRotation(center + turn * (self.position() - center), turn * self.rotation());
}

void RotateAroundBehaviour::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("around", around);
    archive.Field("rotateAxis", rotateAxis);
    archive.Field("speed", speed);
}

}  // namespace Game::Movement
