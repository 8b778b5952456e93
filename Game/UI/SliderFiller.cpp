/*
 * Writes the inherited currentFillValue to the slider that _slider resolves to, and does nothing
 * when there is none.
 */
#include "Game/UI/SliderFiller.h"

#include "platform/core/Archive.h"

namespace Game::UI {

void SliderFiller::UpdateUI() {
    if (platform::Slider* target = slider().get()) target->normalizedValue(currentFillValue);
}

void SliderFiller::Serialize(platform::Archive& archive) {
    FillerUI::Serialize(archive);
    archive.Field("_slider", _slider);
}

}  // namespace Game::UI
