/*
 * Moves the shown fraction towards the target by a share of the remaining gap each frame, then has
 * the subclass draw it. Fill only sets the target and starts the motion.
 */
#include "Game/UI/FillerUI.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/Time.h"

namespace Game::UI {

void FillerUI::Update() {
    if (!isFilling) return;
    CalculateCurrentFill();
    UpdateUI();
}

void FillerUI::Fill(float fillAmount) {
    // NaN fails both comparisons of the clamp below and would be stored as the target.
    if (std::isnan(fillAmount)) return;
    targetFillValue = fillAmount < 0.0f ? 0.0f : (fillAmount > 1.0f ? 1.0f : fillAmount);
    isFilling = true;
}

void FillerUI::CalculateCurrentFill() {
    float t = m_fillSpeed * platform::Time::deltaTime();
    if (!(t > 0.0f)) t = 0.0f;  // also a NaN speed
    // A share above 1, as after a long frame, would carry the bar past its target.
    if (t > 1.0f) t = 1.0f;
    // With speed 2 and a frame of 0.1 s the share is 0.2: from 0 towards 1 the bar shows 0.2, then
    // 0.36.
    currentFillValue += (targetFillValue - currentFillValue) * t;
}

void FillerUI::CheckForFilledComplete() {
    // The steps shrink with the gap, so a tolerance decides completion rather than equality. The
    // value is not snapped to the target.
    if (std::fabs(currentFillValue - targetFillValue) <= 0.01f) isFilling = false;
}

void FillerUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_fillSpeed", m_fillSpeed);
}

}  // namespace Game::UI
