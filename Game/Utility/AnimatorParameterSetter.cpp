/*
 * Each setter reaches one animator parameter through a cached hash, so the name is hashed only in
 * Awake and SetID, not on each write. The animator itself is resolved anew on every call. Until
 * Awake or SetID has run, the hash is 0.
 */
#include "Game/Utility/AnimatorParameterSetter.h"

#include "platform/core/Archive.h"

namespace Game::Utility {

void AnimatorParameterSetter::Awake() {
    _hashedID = platform::Animator::StringToHash(id);
}

// Serialize covers `id` but not the hash, so a name given here is not serialized.
void AnimatorParameterSetter::SetID(const std::string& newId) {
    _hashedID = platform::Animator::StringToHash(newId);
}

void AnimatorParameterSetter::SetBool(bool value) {
    if (platform::Animator* a = animator().get()) a->SetBool(_hashedID, value);
}

void AnimatorParameterSetter::SetTrigger() {
    if (platform::Animator* a = animator().get()) a->SetTrigger(_hashedID);
}

void AnimatorParameterSetter::SetInteger(std::int32_t value) {
    if (platform::Animator* a = animator().get()) a->SetInteger(_hashedID, value);
}

void AnimatorParameterSetter::SetFloat(float value) {
    if (platform::Animator* a = animator().get()) a->SetFloat(_hashedID, value);
}

void AnimatorParameterSetter::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("_animator", _animator);
    archive.Field("id", id);
}

}  // namespace Game::Utility
