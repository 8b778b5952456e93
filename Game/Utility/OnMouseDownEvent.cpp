#include "Game/Utility/OnMouseDownEvent.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace Game::Utility {

void OnMouseDownEvent::Update() {
    const platform::PointerState& pointer = platform::Input::pointer();
    if (!pointer.down) return;
    if (!gameObject().GetComponent<platform::Collider>()) return;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Ray ray =
        camera->ScreenPointToRay(platform::Vector3(pointer.position.x, pointer.position.y, 0.0f));
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(ray, hit, camera->farClipPlane(),
                                    camera->cullingMask() & platform::Physics::DefaultRaycastLayers))
        return;
    const platform::Collider* struck = hit.collider.get();
    if (struck && &struck->gameObject() == &gameObject()) onMousDown.Invoke();
}

void OnMouseDownEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onMousDown", onMousDown);
}

}  // namespace Game::Utility
