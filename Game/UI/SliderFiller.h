#pragma once
// SliderFiller: a FillerUI showing its fraction as a slider's normalized value.
#include "Game/RenderDependencies.h"
#include "Game/UI/FillerUI.h"

namespace Game::UI {

class SliderFiller : public FillerUI {
public:
    platform::Ref<platform::Slider> slider() { return _slider.Resolve(this); }

    void Serialize(platform::Archive& archive) override;

    SliderDependency _slider;

protected:
    void UpdateUI() override;
};

}  // namespace Game::UI
