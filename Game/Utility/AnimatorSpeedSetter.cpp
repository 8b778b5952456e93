/*
 * Writes a playback speed to an animator resolved at the time of the call. The overload without an
 * argument reads `_speed` and passes it to the one that writes.
 */
#include "Game/Utility/AnimatorSpeedSetter.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void AnimatorSpeedSetter::OnEnable() {
    if (setOnEnable) SetSpeed();
}

void AnimatorSpeedSetter::SetSpeed() {
    SetSpeed(_speed.value());
}

// Leaves `_speed` as it was, so the next enabling with setOnEnable applies `_speed` again.
void AnimatorSpeedSetter::SetSpeed(float speed) {
    if (platform::Animator* a = animator().get()) a->speed(speed);
}

void AnimatorSpeedSetter::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("setOnEnable", setOnEnable);
    archive.Field("_speed", _speed);
    archive.Field("_animator", _animator);
}

}  // namespace Game::Utility
