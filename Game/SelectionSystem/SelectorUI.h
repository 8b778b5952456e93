#pragma once
// SelectorUI: shows one option: the lock marker (active exactly when the option is not owned), then
// its name, description and price through the text setters that are switched on. A null option
// (nothing shown) changes nothing.
#include "Game/Optional.h"
#include "Game/OptionalTextSetter.h"
#include "Game/SelectionSystem/SelectableData.h"
#include "platform/core/Behaviour.h"

namespace Game::SelectionSystem {

class SelectorUI : public platform::Behaviour {
public:
    virtual void UpdateUI(SelectableData* data);

    void Serialize(platform::Archive& archive) override;

    OptionalTextSetter m_name;
    OptionalTextSetter m_description;
    OptionalTextSetter m_price;
    OptionalGameObject m_lockedStatus;
};

class OptionalSelectorUI : public Optional<platform::Ref<SelectorUI>> {
public:
    using Optional::Optional;
};

}  // namespace Game::SelectionSystem
