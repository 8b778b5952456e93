#pragma once
// AdManager: starts the advertising SDK, makes one ad object per configured ad unit and keeps them
// loaded, and offers the class-level show / hide / availability operations the ad trigger components
// call. "RemoveAds" = 1 in the preference store switches all of it off.
//
// The class-level state (the configured ids and the ad object lists) is one copy per process, shared by
// every manager; it is cleared when a new engine starts (so each test starts clean) and otherwise never.
// Each manager copies its Android ids into it when created, and before its first frame, unless ads are
// removed, initializes the SDK; every completed initialization appends a new set of ad objects. The
// completion handler uses only the class-level state, so a manager destroyed before the SDK answers
// still gets its ads set up, and nothing touches the destroyed component.
//
// Choices where the behaviour was open:
// - With ads removed, HideBanner still hides a banner that is on screen (only showing is off), so
//   buying "remove ads" never leaves a banner stuck on screen.
// - The mediated network's consent follows "GDPR": a player who asked for non-personalised ads is not
//   reported as consenting.
// - The SDK's callbacks reach the handlers on the main thread, one at a time (platform::ads::AdsSystem,
//   which the application installs next to RegisterVelmorAdsTypes); retries and delays run as engine
//   routines on unscaled time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VelmorAds/BannerId.h"
#include "VelmorAds/BannerObject.h"
#include "VelmorAds/InterstitialObject.h"
#include "VelmorAds/RewardedVideoObject.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"

namespace VelmorAds {

class AdManager : public platform::Behaviour {
public:
    // ---- authored ----
    std::string android_AppID;
    std::vector<BannerId> Android_arrayOfBannerID;
    std::vector<std::string> Android_arrayOfInterstitialID;
    std::vector<std::string> Android_arrayOfRewardedVideoID;
    std::string iOS_AppID;
    std::vector<std::string> iOS_arrayOfBannerID;
    std::vector<std::string> iOS_arrayOfInterstitialID;
    std::vector<std::string> iOS_arrayOfRewardedVideoID;

    void Awake() override;
    void Start() override;
    void Serialize(platform::Archive& archive) override;

    // Bindable: store the ads-removed flag. Ads already made are left as they are.
    void RemoveAds();
    void AllowAds();

    // ---- class-level operations ----
    static bool isAdsRemoved();
    static void ShowBanner(platform::ads::AdSize size, platform::ads::AdPosition position);
    static void HideBanner(platform::ads::AdSize size, platform::ads::AdPosition position);
    static bool isInterstitialAvailable();
    static void ShowInterstitial();
    static bool isRewardedVideoAvailable();
    // `rc` runs when, and only if, the user earns the reward of the video shown now.
    static void ShowRewardBasedVideo(std::function<void()> rc);

    // ---- class-level state ----
    static const std::string& appID();
    // Null until a manager has been created.
    static const std::vector<BannerId>* arrayOfBannerID();
    static const std::vector<std::string>& arrayOfInterstitialID();
    static const std::vector<std::string>& arrayOfRewardedVideoID();
    static const std::vector<std::unique_ptr<BannerObject>>& arrayOfBanners();
    static const std::vector<std::unique_ptr<BannerObject>>& arrayOfBigBanners();
    static const std::vector<std::unique_ptr<InterstitialObject>>& arrayOfInititials();
    static const std::vector<std::unique_ptr<RewardedVideoObject>>& arrayOfRewardedVideo();

    static constexpr const char* kInitializedMessage = "Mobile Ads SDK initialized.";

private:
    void InitAds();
    static void OnInitializationComplete(const platform::ads::InitializationStatus& status);
    static void SetupBanners();
    static void RequestInterstitialAds();
    static void RequestRewardBasedVideoAds();
};

}  // namespace VelmorAds
