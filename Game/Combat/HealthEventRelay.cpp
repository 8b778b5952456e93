#include "Game/Combat/HealthEventRelay.h"

#include "platform/core/Archive.h"

namespace Game::Combat {

void HealthEventRelay::Awake() {
    Health* watched = health().get();
    if (!watched) return;
    subscribed_ = watched;
    token_ = Subscribe(*watched);
}

void HealthEventRelay::OnDestroy() {
    if (Health* watched = subscribed_.get(); watched && token_) Unsubscribe(*watched, token_);
    subscribed_.reset();
    token_ = {};
}

void HealthEventRelay::EventRaised() {
    if (hasTriggered_) return;
    onEventRaised.Invoke();
    hasTriggered_ = true;
}

void HealthEventRelay::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_health", m_health);
    archive.Field("onEventRaised", onEventRaised);
}

// The subscriptions hold a reference to the relay rather than the relay itself, so a relay that is gone
// while its Health lives on is never called.

platform::CallbackToken OnDamage::Subscribe(Health& watched) {
    platform::Ref<OnDamage> self(this);
    return watched.onDamaged.AddListener([self](float) {
        if (OnDamage* relay = self.get()) relay->EventRaised();
    });
}

void OnDamage::Unsubscribe(Health& watched, platform::CallbackToken token) { watched.onDamaged.RemoveListener(token); }

platform::CallbackToken OnDeath::Subscribe(Health& watched) {
    platform::Ref<OnDeath> self(this);
    return watched.onDeath.AddListener([self] {
        if (OnDeath* relay = self.get()) relay->EventRaised();
    });
}

void OnDeath::Unsubscribe(Health& watched, platform::CallbackToken token) { watched.onDeath.RemoveListener(token); }

}  // namespace Game::Combat
