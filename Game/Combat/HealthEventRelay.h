#pragma once
// The common part of the one-shot relays OnDamage and OnDeath: they watch a Health (by default the
// nearest one on a parent object, never one on their own object) and turn its first damage, or its
// death, into an authored event. `hasTriggered` is never cleared, so only the first occurrence in the
// relay's life is relayed. Without a Health to watch the relay subscribes to nothing and stays inert.
#include "Game/BindableEvents.h"
#include "Game/HealthDependency.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game::Combat {

class HealthEventRelay : public platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    bool hasTriggered() const { return hasTriggered_; }

    void Serialize(platform::Archive& archive) override;

    HealthDependency m_health{ComponentDependencySource::Parent};
    VoidBindableEvent onEventRaised;

protected:
    HealthEventRelay() = default;

    platform::Ref<Health> health() { return m_health.Resolve(this); }
    void EventRaised();

    // Subscribes EventRaised to the watched event of `watched`; returns the subscription.
    virtual platform::CallbackToken Subscribe(Health& watched) = 0;
    virtual void Unsubscribe(Health& watched, platform::CallbackToken token) = 0;

private:
    bool hasTriggered_ = false;
    platform::Ref<Health> subscribed_;
    platform::CallbackToken token_;
};

// Relays the first damage of the watched Health.
class OnDamage : public HealthEventRelay {
protected:
    platform::CallbackToken Subscribe(Health& watched) override;
    void Unsubscribe(Health& watched, platform::CallbackToken token) override;
};

// Relays the death of the watched Health.
class OnDeath : public HealthEventRelay {
protected:
    platform::CallbackToken Subscribe(Health& watched) override;
    void Unsubscribe(Health& watched, platform::CallbackToken token) override;
};

}  // namespace Game::Combat
