/*
 * Passes the fraction worked out by FillerUI to the resolved image, and skips the write when there
 * is none.
 */
#include "Game/UI/ImageFiller.h"

#include "platform/core/Archive.h"

namespace Game::UI {

void ImageFiller::UpdateUI() {
    if (platform::Image* target = image().get()) target->fillAmount(currentFillValue);
}

void ImageFiller::Serialize(platform::Archive& archive) {
    FillerUI::Serialize(archive);
    archive.Field("_image", _image);
}

}  // namespace Game::UI
