#pragma once
// ImageFiller: a FillerUI showing its fraction as an image's fill amount.
#include "Game/RenderDependencies.h"
#include "Game/UI/FillerUI.h"

namespace Game::UI {

class ImageFiller : public FillerUI {
public:
    platform::Ref<platform::Image> image() { return _image.Resolve(this); }

    void Serialize(platform::Archive& archive) override;

    ImageDependency _image;

protected:
    void UpdateUI() override;
};

}  // namespace Game::UI
