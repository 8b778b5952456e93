/*
 * Copies a transform from a variable asset to a virtual camera once per enabling. Nothing here
 * listens to the variable, so a later change reaches the camera only when the component is enabled
 * again.
 */
#include "Game/Utility/CameraTargetProvider.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::Utility {

void CameraTargetProvider::OnEnable() {
    if (!m_virtualCamera.held())
        m_virtualCamera = gameObject().GetComponentInChildren<platform::VirtualCamera>(true);
    platform::VirtualCamera* cam = m_virtualCamera.get();
    const TransformVariableSO* variable = m_variable.get();
    if (!cam || !variable) return;
    // A variable that holds nothing still passes null to both setters, unlike a missing variable.
    platform::Transform* target = variable->value().get();
    cam->lookAt(target);
    cam->follow(target);
}

void CameraTargetProvider::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_variable", m_variable);
    archive.Field("m_virtualCamera", m_virtualCamera);
}

}  // namespace Game::Utility
