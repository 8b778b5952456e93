#pragma once
// Relays a PlayerPrefIntVariableSO to integer bindable events: each enabling raises onInitialized with
// the persisted number read from the store at that moment, and each assignment of the asset raises
// onValueChanged with the number stored then.
#include "Game/BindableEvents.h"
#include "Game/PlayerPrefIntVariableSO.h"
#include "Game/VariableListener.h"

namespace Game {

namespace detail {
// The events carry the persisted number, not the key/default pair.
template <>
inline decltype(auto) EventArgument<PlayerPrefInt>(const PlayerPrefInt& value) {
    return value.value();
}
}  // namespace detail

class PlayerPrefIntVariableListener
    : public VariableListener<PlayerPrefInt, PlayerPrefIntVariableSO, IntBindableEvent> {
protected:
    void OnVariableValueChanged(PlayerPrefInt value) override { onValueChanged.Invoke(value.value()); }
};

}  // namespace Game
