#pragma once
// AuthorIndicatorUI: a world object that takes an indicator from a pool and points it at itself.
//
// Idle (no indicator) or holding. Author() takes one object from the pool (nothing happens while one
// is held, without a pool, or when the pool is empty) and, if it carries an IndicatorUI, targets it
// at this transform; an object without one stays taken and the author stays idle. Disauthor() clears
// the held indicator's target and lets it go; the indicator hides its pointer on its next frame and
// returns to its pool only through the pool's own mechanism. Enabling authors when authorOnEnable;
// disabling always disauthors. Subclasses (squad units, lock-on markers) extend both.
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/UI/IndicatorUI.h"
#include "platform/core/Behaviour.h"

namespace Game::UI {

class AuthorIndicatorUI : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void Author();
    virtual void Disauthor();

    void Serialize(platform::Archive& archive) override;

    bool authorOnEnable = true;
    platform::Ref<ObjectPoolingSystem::PoolSO> indicatorPool;
    platform::Ref<IndicatorUI> indicator;
};

}  // namespace Game::UI
