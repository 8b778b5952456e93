#pragma once
// SquadUnit: a fighting unit, friend or foe. While it lives it shows an indicator with a health bar
// above itself (taken from the high-value pool for a high-value target that has one); when its Health
// dies it disarms the unit (its combat target stops being attackable, its AI or drone shooter weapon
// stops firing), drops the indicator and reports the death to the PlayerDrone: as an ally's death,
// or as an enemy kill of its kind, which for a high-value target also advances the scene's quests of
// kind Default by one. A unit dies once and for good.
//
// The unit's Health (the first one on this object or its children) is found when the component is
// created; children count even though they are not active yet at that moment. Choices for bad input:
// - No Health: the unit warns once when created, subscribes to nothing and never reports a death.
// - An indicator object without an IndicatorUI goes straight back to its pool (one warning per
//   unit); the unit then shows no indicator.
#include "Game/Custom/SquadUnitType.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/UI/AuthorIndicatorUI.h"
#include "Game/UI/FillerUI.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game::Combat {
class Health;
}

namespace Game::Custom {

class SquadUnit : public UI::AuthorIndicatorUI {
public:
    void Awake() override;
    void OnDestroy() override;

    // Bindable: marks the unit as an enemy high-value target.
    void SetUPEnemyHVT() {
        isHVT = true;
        isPlayerSquad = false;
    }

    void Author() override;
    void Disauthor() override;

    void Serialize(platform::Archive& archive) override;

    bool isHVT = false;
    bool isPlayerSquad = false;
    platform::Ref<ObjectPoolingSystem::PoolSO> hvtIndicator;
    SquadUnitType type = SquadUnitType::Men;

    // Run time.
    platform::Ref<Combat::Health> health;
    platform::Ref<UI::FillerUI> fillerUI;
    bool isDead = false;

private:
    void OnHealthChanged(float currentHealth);
    void OnDeath();
    void Disarm();

    platform::CallbackToken healthChangedToken_{};
    platform::CallbackToken deathToken_{};
    bool warnedIndicator_ = false;
};

}  // namespace Game::Custom
