/*
 * Answers the virtual cameras' axis queries through one static callback, VcamInput::GetInputAxis,
 * which OnEnable sets and OnDisable clears. The callback forwards each name to
 * HandleAxisInputDelegate, which reads platform input for two names and returns 0 for the rest.
 */
#include "Game/Utility/CameraAxisInputMapper.h"

#include <algorithm>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/vcam/VcamInput.h"

namespace Game::Utility {

namespace {
// Beyond this many distinct unknown names further ones are answered silently.
constexpr std::size_t kMaxWarnedNames = 32;
}  // namespace

void CameraAxisInputMapper::OnEnable() {
    cameraRecomposer = GetComponent<platform::CameraRecomposer>();
    // The callback is global and may be called after this component is gone, so it captures a
    // handle and tests it rather than keeping a raw `this`.
    platform::Ref<CameraAxisInputMapper> self(this);
    platform::VcamInput::GetInputAxis = [self](std::string_view axisName) {
        CameraAxisInputMapper* mapper = self.get();
        return mapper ? mapper->HandleAxisInputDelegate(axisName) : 0.0f;
    };
}

void CameraAxisInputMapper::OnDisable() {
    platform::VcamInput::GetInputAxis = nullptr;
}

float CameraAxisInputMapper::HandleAxisInputDelegate(std::string_view axisName) {
    if (axisName == "Mouse X" || axisName == "Mouse Y") return platform::Input::GetAxis(axisName);
    // The size test comes first: with 32 names stored, the list is neither searched nor extended,
    // and a 33rd unknown name just reads 0.
    if (warned_.size() < kMaxWarnedNames &&
        std::find(warned_.begin(), warned_.end(), axisName) == warned_.end()) {
        warned_.emplace_back(axisName);
        platform::Log::Warning("Input <" + std::string(axisName) + "> not recognized.", this);
    }
    return 0.0f;
}

void CameraAxisInputMapper::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("targetZoomScale", targetZoomScale);
}

}  // namespace Game::Utility
