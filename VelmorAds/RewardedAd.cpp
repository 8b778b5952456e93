/*
 * Asks AdManager for a video and hands it a callback that raises the reward events.
 */
#include "VelmorAds/RewardedAd.h"

#include "VelmorAds/AdManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Ref.h"

namespace VelmorAds {

void RewardedAd::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("onDisplayed", onDisplayed);
}

void RewardedAd::Show() {
    // The callback can outlive this component, so it holds a Ref and checks it when the reward
    // arrives.
    platform::Ref<RewardedAd> self(this);
    AdManager::ShowRewardBasedVideo([self] {
        if (RewardedAd* ad = self.get(); ad && !ad->destroyRequested()) ad->GrantReward();
    });
}

void RewardedAd::GrantReward() {
    OnDisplayed.Raise();
    onDisplayed.Invoke();
}

}  // namespace VelmorAds
