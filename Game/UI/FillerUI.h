#pragma once
// FillerUI: a bar that glides towards a target fraction (health bars, stat bars). Each frame while
// filling it closes m_fillSpeed x the scaled frame time of the remaining gap (never overshooting) and
// pushes the shown fraction to its widget through UpdateUI.
//
// Fill clamps its target to [0, 1]; a NaN target is ignored (the bar keeps heading where it was), so
// no NaN reaches the widget. Once Fill has been called the bar animates every frame: the per-frame
// step does not call CheckForFilledComplete, which subclasses may use to stop.
#include "platform/core/Behaviour.h"

namespace Game::UI {

class FillerUI : public platform::Behaviour {
public:
    void Update() override;

    void Fill(float fillAmount);

    float fillSpeed() const { return m_fillSpeed; }
    float targetFill() const { return targetFillValue; }
    float currentFill() const { return currentFillValue; }
    bool filling() const { return isFilling; }

    void Serialize(platform::Archive& archive) override;

    float m_fillSpeed = 1.0f;

protected:
    FillerUI() = default;

    virtual void UpdateUI() = 0;
    void CalculateCurrentFill();
    void CheckForFilledComplete();

    bool isFilling = false;
    float targetFillValue = 0.0f;
    float currentFillValue = 0.0f;
};

}  // namespace Game::UI
