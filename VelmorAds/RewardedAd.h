#pragma once
// RewardedAd (the component; the SDK's ad is platform::ads::RewardedAd): `Show()` asks for a rewarded
// video, and when the user has earned its reward raises `OnDisplayed` (code listeners, in the order
// added) and then `onDisplayed` (the authored listeners that grant it). Nothing is raised for a video
// closed early, when no video is loaded or when ads are removed. A reward that arrives after this
// component was destroyed (its screen was unloaded while the video played) is dropped.
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/reflect/BindableEvent.h"

namespace VelmorAds {

class RewardedAd : public platform::Behaviour {
public:
    platform::BindableEvent<> onDisplayed;
    platform::CallbackList<> OnDisplayed;

    void Serialize(platform::Archive& archive) override;

    void Show();

private:
    void GrantReward();
};

}  // namespace VelmorAds
