#include "Game/Utility/SelfDestruct.h"

#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace Game::Utility {

void SelfDestruct::OnEnable() {
    if (playOnAwake) Descruct();
}

void SelfDestruct::Descruct() {
    StartRoutine(DestroyAfter(_delay));
}

void SelfDestruct::Disable() {
    gameObject().SetActive(false);
}

platform::Routine SelfDestruct::DestroyAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    if (!gameObject().destroyRequested()) platform::Destroy(gameObject());
}

void SelfDestruct::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("_delay", _delay);
}

}  // namespace Game::Utility
