#pragma once
// DroneLevelFinishUI: the end screen of a drone mission — the level's reward, plus the player
// drone's kill counters (whole numbers show without a decimal point). Counters without a drone, and
// labels that are not set, are left as they are.
#include "Game/LevelManagement/LevelFinishUI.h"
#include "Game/UI/TextSetter.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {

class DroneLevelFinishUI : public LevelFinishUI {
public:
    void UpdateUI() override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<UI::TextSetter> airVehcilesDestroyed;
    platform::Ref<UI::TextSetter> menKilled;
    platform::Ref<UI::TextSetter> turretsDestroyed;
    platform::Ref<UI::TextSetter> vehiclesDestroyed;
};

}  // namespace Game::LevelManagement
