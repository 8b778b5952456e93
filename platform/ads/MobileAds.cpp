/*
 * Forwards static calls to the current engine's AdsSystem, looked up anew on each call.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdsSystem.h"
#include "platform/core/Log.h"

namespace platform::ads {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsSystem* system = AdsSystem::Current();
    if (!system) {
        Log::Warning("MobileAds.Initialize: there is no AdsSystem; ads stay off.");
        return;
    }
    system->Initialize(std::move(onComplete));
}

// Without a system the value is dropped, not kept for one created later.
void MediatedNetworkAdapter::SetConsent(bool consent) {
    if (AdsSystem* system = AdsSystem::Current()) system->SetMediatedConsent(consent);
}

// Empty both without a system and before the first SetConsent.
std::optional<bool> MediatedNetworkAdapter::consent() {
    AdsSystem* system = AdsSystem::Current();
    return system ? system->mediatedConsent() : std::nullopt;
}

}  // namespace platform::ads
