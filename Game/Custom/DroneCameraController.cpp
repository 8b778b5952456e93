/*
 * Turns mouse axis input into the tilt, pan and zoom of a camera recomposer. Awake seeds the
 * running angles from the recomposer, so aiming continues from the view it already has. After that
 * the controller's own fields are the reference: Update overwrites the recomposer's values every
 * frame, so a change made to them elsewhere lasts only until the next Update.
 */
#include "Game/Custom/DroneCameraController.h"

#include <algorithm>

#include "platform/core/Archive.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Game::Custom {

namespace {

// A range authored the wrong way round still bounds the value (between its two ends).
float ClampToRange(float value, const OptionalVector2& range) {
    if (!range.enabled) return value;
    const float lo = std::min(range.x(), range.y());
    // std::clamp requires a lower bound that is not above the upper one, so the ends are sorted: a
    // range of 30 to -10 keeps the value within -10 to 30.
    const float hi = std::max(range.x(), range.y());
    return std::clamp(value, lo, hi);
}

}  // namespace

void DroneCameraController::Awake() {
    if (const platform::CameraRecomposer* recomposer = cameraRecomposer.get()) {
        tilt = recomposer->tilt();
        pan = recomposer->pan();
    }
}

void DroneCameraController::Update() {
    deltaTime = platform::Time::deltaTime();
    horizontal = platform::Input::GetAxis("Mouse X");
    vertical = platform::Input::GetAxis("Mouse Y");

    const float a = tiltSpeed.Resolve(tiltSpeed.value(), vertical, deltaTime);
    tilt -= aimSpeed * a;
    const float b = panSpeed.Resolve(panSpeed.value(), horizontal, deltaTime);
    pan += aimSpeed * b;

    // The stored angles are clamped, not just the written ones, so dragging past a limit builds up
    // no excess that an opposite drag must first undo.
    tilt = ClampToRange(tilt, tiltRange);
    pan = ClampToRange(pan, panRange);

    const float zoomScale = zoomSpeed.Resolve(zoomSpeed.value(), zoom, deltaTime);
    if (platform::CameraRecomposer* recomposer = cameraRecomposer.get()) {
        recomposer->zoomScale(zoomScale);
        recomposer->tilt(tilt);
        recomposer->pan(pan);
    }
}

void DroneCameraController::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("cameraRecomposer", cameraRecomposer);
    archive.Field("aimSpeed", aimSpeed);
    archive.Field("tiltSpeed", tiltSpeed);
    archive.Field("panSpeed", panSpeed);
    archive.Field("zoomSpeed", zoomSpeed);
    archive.Field("tiltRange", tiltRange);
    archive.Field("panRange", panRange);
}

}  // namespace Game::Custom
