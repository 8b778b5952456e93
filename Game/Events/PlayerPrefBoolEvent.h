#pragma once
// PlayerPrefBoolEvent: reads the saved flag under `id` (stored as an integer: any non-zero value is
// true, a missing key is false), raises `onTrue` or `onFalse`, then `onChecked` with the flag. It
// only reads; nothing here writes the store.
#include <string>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"

namespace Game::Events {

class PlayerPrefBoolEvent : public platform::Behaviour {
public:
    // Bindable.
    void Check();

    void OnEnable() override;
    void Serialize(platform::Archive& archive) override;

    // Authored.
    std::string id;
    bool checkOnEnable = false;
    BoolBindableEvent onChecked;
    VoidBindableEvent onTrue;
    VoidBindableEvent onFalse;
};

}  // namespace Game::Events
