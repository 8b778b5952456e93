#include "Game/Custom/DroneStatUI.h"

#include <cmath>

#include "platform/core/Archive.h"

namespace Game::Custom {

void DroneStatUI::UpdateUI() {
    ImageFiller::UpdateUI();
    UI::TextSetter* text = percentage().get();
    if (!text) return;
    // The fill stays within [0, 1] (FillerUI never lets a NaN in), so the percentage fits an int.
    // nearbyint rounds halves to even in the default rounding mode.
    text->SetText(static_cast<std::int32_t>(std::nearbyint(static_cast<double>(currentFillValue) * 100.0)));
}

void DroneStatUI::Serialize(platform::Archive& archive) {
    ImageFiller::Serialize(archive);
    archive.Field("_percentage", _percentage);
}

}  // namespace Game::Custom
