#include "Game/Utility/BillBoard.h"

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Game::Utility {

BillBoard::BillBoard()
    : _mainCamera([] { return platform::Ref<platform::Camera>(platform::Camera::main()); }) {}

void BillBoard::LateUpdate() {
    const platform::Camera* camera = _mainCamera.value().get();
    if (!camera) camera = _mainCamera.ForceResolve().get();
    if (!camera) return;
    // The camera's own frame turned half a turn about its up: forward = -camera forward, up = camera up.
    transform().rotation(camera->transform().rotation() *
                         platform::math::AngleAxis(180.0f, platform::Vector3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Game::Utility
