/*
 * Adds the drone's kill counters to the end screen. The inherited OnEnable calls the virtual
 * UpdateUI, so enabling the screen arrives here without an OnEnable of its own.
 */
#include "Game/LevelManagement/DroneLevelFinishUI.h"

#include "Game/Custom/PlayerDrone.h"

namespace Game::LevelManagement {

namespace {

void Show(const platform::Ref<UI::TextSetter>& label, float value) {
    if (UI::TextSetter* text = label.get()) text->SetText(value);
}

}  // namespace

void DroneLevelFinishUI::UpdateUI() {
    // The base call shows and also grants the reward, so each refresh of the counters through this
    // method pays it again. It precedes the drone check, so the reward does not depend on a drone.
    LevelFinishUI::UpdateUI();
    Custom::PlayerDrone* drone = Custom::PlayerDrone::Instance();
    if (!drone) return;
    Show(airVehcilesDestroyed, drone->airVehcilesDestroyed());
    Show(vehiclesDestroyed, drone->vehiclesDestroyed());
    Show(menKilled, drone->menKilled());
    Show(turretsDestroyed, drone->turretsDestroyed());
}

void DroneLevelFinishUI::Serialize(platform::Archive& archive) {
    LevelFinishUI::Serialize(archive);
    archive.Field("airVehcilesDestroyed", airVehcilesDestroyed);
    archive.Field("menKilled", menKilled);
    archive.Field("turretsDestroyed", turretsDestroyed);
    archive.Field("vehiclesDestroyed", vehiclesDestroyed);
}

}  // namespace Game::LevelManagement
