/*
 * Moves an object along its own axis each frame.
 */
#include "Game/Movement/Move.h"

#include "Game/AxisUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Game::Movement {

void Move::Update() {
    // Frame time makes the step independent of frame rate: speed 2 over 0.5 seconds moves 2 * 0.5
    // = 1 unit along the resolved axis.
    transform().Translate(AxisUtility::Resolve(m_axis) * m_speed.value() * platform::Time::deltaTime(),
                          platform::Space::Self);
}

void Move::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_speed", m_speed);
    archive.Field("m_axis", m_axis);
}

}  // namespace Game::Movement
