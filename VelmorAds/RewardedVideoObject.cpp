/*
 * Runs a cycle of request, show and replacement around one SDK ad. Closing requests the next ad at
 * once, while a failed load or show goes through RetryIfAllowed and a wait. Show parks the
 * caller's action in receivedAction, and the reward handler takes it out. Each request clears that
 * action, so a reward counts only if it is reported before the close.
 */
#include "VelmorAds/RewardedVideoObject.h"

#include <fmt/format.h>

#include "VelmorAds/AdRequestFactory.h"
#include "VelmorAds/internal/RetryRoutine.h"
#include "platform/core/Log.h"

namespace VelmorAds {

using platform::Log;

RewardedVideoObject::~RewardedVideoObject() {
    // The handlers capture a bare `this`, so the ad must not outlive the object undestroyed.
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
}

void RewardedVideoObject::RequestRewardBasedVideo() {
    receivedAction = nullptr;
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo = platform::ads::RewardedAd::Create(advertisementID);
    rewardBasedVideo->OnAdLoaded.Subscribe([this] { HandleRewardedAdLoaded(); });
    rewardBasedVideo->OnAdFailedToLoad.Subscribe(
        [this](const platform::ads::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    rewardBasedVideo->OnAdFailedToShow.Subscribe(
        [this](const platform::ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    rewardBasedVideo->OnUserEarnedReward.Subscribe(
        [this](const platform::ads::Reward& r) { HandleUserEarnedReward(r); });
    rewardBasedVideo->OnAdClosed.Subscribe([this] { HandleRewardedAdClosed(); });
    // Loading comes after the subscriptions, so no result can arrive before its handler is in
    // place.
    rewardBasedVideo->Load(CreateAdRequest());
}

void RewardedVideoObject::Show(std::function<void()> _action) {
    // With no ad loaded the action is discarded uncalled, and the caller gets no sign of it.
    if (!IsLoaded()) return;
    // Stored before the ad is shown, so the action is in place whenever the reward is reported.
    receivedAction = std::move(_action);
    rewardBasedVideo->Show();
}

platform::ads::AdRequest RewardedVideoObject::CreateAdRequest() const {
    return BuildAdRequest();
}

void RewardedVideoObject::HandleRewardedAdLoaded() {
    rewardedAdCounter = 0;
    Log::Info("HandleRewardedAdLoaded event received");
}

void RewardedVideoObject::HandleRewardedAdFailedToLoad(const platform::ads::AdError& error) {
    RetryIfAllowed();
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void RewardedVideoObject::HandleRewardedAdFailedToShow(const platform::ads::AdError& error) {
    receivedAction = nullptr;
    RetryIfAllowed();
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void RewardedVideoObject::HandleUserEarnedReward(const platform::ads::Reward& reward) {
    // Taken out before the call: one reward per show, even if the action shows another video.
    std::function<void()> action = std::move(receivedAction);
    receivedAction = nullptr;
    if (action) action();
    // Amount and type are only logged; the action receives neither.
    Log::Info(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
}

void RewardedVideoObject::HandleRewardedAdClosed() {
    RequestRewardBasedVideo();
    Log::Info("HandleRewardedAdClosed event received");
}

void RewardedVideoObject::RetryIfAllowed() {
    // The test runs before the increment: with the limit 5, counts 0 to 5 each start a retry, and
    // at 6 it stops, giving six in a row.
    if (rewardedAdCounter > rewardedAdMaxCount) return;
    retryRoutine_ = detail::RestartRetry(*this, retryRoutine_, RetryAfterDelay());
    ++rewardedAdCounter;
}

platform::Routine RewardedVideoObject::RetryAfterDelay() {
    co_await platform::WaitForSecondsRealtime{kRetryDelay};
    // Cleared before the request: a failure reported during it would otherwise make RestartRetry
    // stop the very routine that is running.
    retryRoutine_ = {};
    RequestRewardBasedVideo();
}

}  // namespace VelmorAds
