/*
 * Turns a saved flag into events, loading it again on every check and keeping no copy in the
 * component.
 */
#include "Game/Events/PlayerPrefBoolEvent.h"

#include "Game/GamePlayerPrefs.h"

namespace Game::Events {

void PlayerPrefBoolEvent::Check() {
    // Held in a local so that onChecked reports the value that chose the branch, even if a handler
    // saves a new one.
    const bool flag = GamePlayerPrefs::LoadBool(id);
    if (flag)
        onTrue.Invoke();
    else
        onFalse.Invoke();
    onChecked.Invoke(flag);
}

void PlayerPrefBoolEvent::OnEnable() {
    if (checkOnEnable) Check();
}

void PlayerPrefBoolEvent::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("id", id);
    archive.Field("checkOnEnable", checkOnEnable);
    archive.Field("onChecked", onChecked);
    archive.Field("onTrue", onTrue);
    archive.Field("onFalse", onFalse);
}

}  // namespace Game::Events
