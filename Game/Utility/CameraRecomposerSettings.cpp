/*
 * Each setter resolves the recomposer through `_recomposer` and writes one property of it, passing
 * the value on without a range check. Nothing is remembered here, so a value given while no
 * recomposer resolves is dropped, not applied later.
 */
#include "Game/Utility/CameraRecomposerSettings.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void CameraRecomposerSettings::SetTilt(float value) {
    if (platform::CameraRecomposer* r = recomposer().get()) r->tilt(value);
}

void CameraRecomposerSettings::SetPan(float value) {
    if (platform::CameraRecomposer* r = recomposer().get()) r->pan(value);
}

void CameraRecomposerSettings::SetDutch(float value) {
    if (platform::CameraRecomposer* r = recomposer().get()) r->dutch(value);
}

void CameraRecomposerSettings::SetZoomScale(float value) {
    if (platform::CameraRecomposer* r = recomposer().get()) r->zoomScale(value);
}

void CameraRecomposerSettings::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_recomposer", _recomposer);
}

}  // namespace Game::Utility
