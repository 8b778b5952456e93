#pragma once
// ValueSelector: an integer stepper. Select(index) treats the index by clampType within the values of
// startValue and lastValue, writes it to selectedValue (a variable asset tells its subscribers) and
// reports it: onSelect with the value, onLastOptionReached with (value == last), onFirstOptionReached
// with (value == 0) -- zero, not startValue, so a range that never holds 0 never reports a first.
#include <cstdint>

#include "Game/Axis.h"
#include "Game/BindableEvents.h"
#include "Game/References.h"
#include "platform/core/Behaviour.h"

namespace Game::SelectionSystem {

class ValueSelector : public platform::Behaviour {
public:
    void Select(std::int32_t index);
    void SelectNext();
    void SelectPrevious();

    void Serialize(platform::Archive& archive) override;

    ClampType clampType = ClampType::Default;
    IntReference startValue;
    IntReference lastValue;
    IntReference selectedValue;
    IntBindableEvent onSelect;
    BoolBindableEvent onFirstOptionReached;
    BoolBindableEvent onLastOptionReached;
};

}  // namespace Game::SelectionSystem
