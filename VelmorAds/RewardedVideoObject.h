#pragma once
// RewardedVideoObject: one rewarded-video unit, kept loaded. Failed loads and failed shows share one
// retry count: 10 seconds of real time, then a fresh ad, while `rewardedAdCounter` has not passed
// `rewardedAdMaxCount`; a successful load resets it. A closed video is replaced at once.
//
// The reward: `Show(action)` stores the action only when an ad is loaded and shown, and the action runs
// at most once for that show, only when the SDK reports the reward (the video was watched to the end).
// The stored action is dropped when the show ends without a reward (closed early, failed to show) and
// whenever a new ad is requested, so a late or repeated reward never grants a second time. The ad this
// object replaces is destroyed, so answers for an earlier video never reach it.
//
// An engine Object (not attached to a scene object) so that it can own its retry routine; destroying
// it destroys its SDK ad and ends the routine.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace VelmorAds {

class RewardedVideoObject final : public platform::Object {
public:
    static constexpr float kRetryDelay = 10.0f;

    RewardedVideoObject() = default;
    ~RewardedVideoObject() override;

    void SetAdvertisementIDTo(const std::string& id) { advertisementID = id; }
    void RequestRewardBasedVideo();
    bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
    void Show(std::function<void()> _action);
    platform::ads::AdRequest CreateAdRequest() const;
    bool isRetryPending() const { return static_cast<bool>(retryRoutine_); }

    std::string advertisementID;
    std::shared_ptr<platform::ads::RewardedAd> rewardBasedVideo;
    std::function<void()> receivedAction;
    int rewardedAdCounter = 0;
    int rewardedAdMaxCount = 5;

private:
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const platform::ads::AdError& error);
    void HandleRewardedAdFailedToShow(const platform::ads::AdError& error);
    void HandleUserEarnedReward(const platform::ads::Reward& reward);
    void HandleRewardedAdClosed();
    void RetryIfAllowed();
    platform::Routine RetryAfterDelay();

    platform::RoutineHandle retryRoutine_;
};

}  // namespace VelmorAds
