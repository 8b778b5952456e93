/*
 * Shows a drone option by letting the base selector display run first, then sending three ratings
 * to their bars.
 */
#include "Game/Custom/DroneSelectionUI.h"

#include "Game/Custom/DroneSelectable.h"
#include "platform/core/Archive.h"

namespace Game::Custom {

namespace {

// Turns a rating into a fill fraction, so 75 becomes Fill(0.75); an unassigned bar is skipped.
void FillTo(const platform::Ref<UI::FillerUI>& bar, float rating) {
    if (UI::FillerUI* filler = bar.get()) filler->Fill(rating / 100.0f);
}

}  // namespace

void DroneSelectionUI::UpdateUI(SelectionSystem::SelectableData* data) {
    SelectorUI::UpdateUI(data);
    // The cast gives null for null data as well as for another option type.
    const auto* drone = dynamic_cast<const DroneSelectable*>(data);
    if (!drone) return;
    FillTo(accuracy, drone->accuracy);
    FillTo(damge, drone->damage);
    FillTo(power, drone->power);
}

void DroneSelectionUI::Serialize(platform::Archive& archive) {
    SelectorUI::Serialize(archive);
    archive.Field("accuracy", accuracy);
    archive.Field("damge", damge);
    archive.Field("power", power);
}

}  // namespace Game::Custom
