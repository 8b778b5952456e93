/*
 * Registers the option assets, the selectors and their displays in one call, binding by name the
 * methods that events may target. Bases registered here come before the types derived from them.
 * The drone types add no method bindings of their own, while the selectors expose their stepping
 * and choosing methods.
 */
#include "Game/SelectionSystem/SelectionTypes.h"

#include "Game/Custom/DroneSelectable.h"
#include "Game/Custom/DroneSelectionUI.h"
#include "Game/Custom/DroneStatUI.h"
#include "Game/Custom/GameObjectSelector.h"
#include "Game/SelectionSystem/SelectableData.h"
#include "Game/SelectionSystem/Selector.h"
#include "Game/SelectionSystem/SelectorUI.h"
#include "Game/SelectionSystem/ValueSelector.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::SelectionSystem {

void RegisterSelectionTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    using platform::DataAsset;

    registry
        .Register<SelectableData, DataAsset>("Game.SelectionSystem.SelectableData",
                                             "Game/Selection System/Selectable")
        .Method<&SelectableData::Unlock>("Unlock")
        .Method<&SelectableData::CanBeUnlocked>("CanBeUnlocked");
    // Names SelectableData as its base, which is where Unlock and CanBeUnlocked are bound.
    registry.Register<Custom::DroneSelectable, SelectableData>("Game.Custom.DroneSelectable",
                                                               "Game/Custom/Drone");

    // Show, Refresh and Buy are virtual, so a binding made through Selector's member pointer still
    // runs a derived class's override. Choose and ShowSaved stay private and unbound; Select is
    // the bound way to choose.
    registry.Register<Selector, Behaviour>("Game.SelectionSystem.Selector", "Game/Selection System/Selector")
        .Method<&Selector::Show>("Show")
        .Method<&Selector::ShowNext>("ShowNext")
        .Method<&Selector::ShowPrevious>("ShowPrevious")
        .Method<&Selector::Select>("Select")
        .Method<&Selector::Refresh>("Refresh")
        .Method<&Selector::Buy>("Buy");
    // UpdateUI takes the SelectableData pointer that Selector's onSelectableUpdated carries, so
    // the two fit together directly.
    registry
        .Register<SelectorUI, Behaviour>("Game.SelectionSystem.SelectorUI",
                                         "Game/Selection System/Selector UI")
        .Method<&SelectorUI::UpdateUI>("UpdateUI");
    registry.Register<Custom::DroneSelectionUI, SelectorUI>("Game.Custom.DroneSelectionUI");
    registry.Register<Custom::DroneStatUI, UI::ImageFiller>("Game.Custom.DroneStatUI");

    // Select here needs an index, unlike Selector's Select, which takes none and confirms the
    // option already shown.
    registry
        .Register<ValueSelector, Behaviour>("Game.SelectionSystem.ValueSelector",
                                            "Game/Selection System/Value Selector")
        .Method<&ValueSelector::Select>("Select")
        .Method<&ValueSelector::SelectNext>("SelectNext")
        .Method<&ValueSelector::SelectPrevious>("SelectPrevious");
    registry
        .Register<Custom::GameObjectSelector, Behaviour>("Game.Custom.GameObjectSelector",
                                                         "Game/Selection System/GameObject Selector")
        .Method<&Custom::GameObjectSelector::Load>("Load")
        .Method<&Custom::GameObjectSelector::Select>("Select");
}

}  // namespace Game::SelectionSystem
