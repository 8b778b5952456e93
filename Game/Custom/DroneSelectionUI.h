#pragma once
// DroneSelectionUI: the option display of the drone screen. After the texts it sends the drone's
// ratings (divided by 100) to its three bars, which glide there. An option that is not a drone is an
// authoring error: its texts are written and the bars stay as they are.
#include "Game/SelectionSystem/SelectorUI.h"
#include "Game/UI/FillerUI.h"
#include "platform/core/Ref.h"

namespace Game::Custom {

class DroneSelectionUI : public SelectionSystem::SelectorUI {
public:
    void UpdateUI(SelectionSystem::SelectableData* data) override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<UI::FillerUI> accuracy;
    platform::Ref<UI::FillerUI> damge;
    platform::Ref<UI::FillerUI> power;
};

}  // namespace Game::Custom
