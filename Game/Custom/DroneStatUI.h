#pragma once
// DroneStatUI: a rating bar that also shows its fill as a percentage. Each redraw sets the image fill
// and then writes the fill times 100, rounded to the nearest integer (halves to the even neighbour),
// through the text setter found relative to this component.
#include "Game/TextSetterDependency.h"
#include "Game/UI/ImageFiller.h"

namespace Game::Custom {

class DroneStatUI : public UI::ImageFiller {
public:
    platform::Ref<UI::TextSetter> percentage() { return _percentage.Resolve(this); }

    void Serialize(platform::Archive& archive) override;

    TextSetterDependency _percentage;

protected:
    void UpdateUI() override;
};

}  // namespace Game::Custom
