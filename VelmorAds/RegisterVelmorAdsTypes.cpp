/*
 * Fills the registry with the core types and then the ad components, each under a type name and a
 * menu-like path. The operations listed with a component take no arguments from the binding,
 * because the component's own fields say what to show or hide. Method pointers are checked when
 * compiling, but the strings beside them are not: renaming a C++ method leaves its bound name as
 * it was.
 */
#include "VelmorAds/RegisterVelmorAdsTypes.h"

#include "VelmorAds/AdManager.h"
#include "VelmorAds/BannerAd.h"
#include "VelmorAds/HideBannerAd.h"
#include "VelmorAds/InterstitialAd.h"
#include "VelmorAds/RewardedAd.h"
#include "platform/reflect/TypeRegistry.h"

namespace VelmorAds {

void RegisterVelmorAdsTypes(platform::TypeRegistry& registry) {
    platform::RegisterCoreTypes(registry);
    registry.Register<AdManager, platform::Behaviour>("VelmorAds.AdManager", "Velmor Ads/Ad Manager")
        .Method<&AdManager::RemoveAds>("RemoveAds")
        .Method<&AdManager::AllowAds>("AllowAds");
    registry.Register<BannerAd, platform::Behaviour>("VelmorAds.BannerAd", "Velmor Ads/Banner Ad")
        .Method<&BannerAd::Show>("Show")
        .Method<&BannerAd::ShowInstant>("ShowInstant")
        .Method<&BannerAd::Hide>("Hide");
    registry
        .Register<HideBannerAd, platform::Behaviour>("VelmorAds.HideBannerAd", "Velmor Ads/Hide Banner Ad")
        .Method<&HideBannerAd::Hide>("Hide");
    registry
        .Register<InterstitialAd, platform::Behaviour>("VelmorAds.InterstitialAd",
                                                       "Velmor Ads/Interstitial Ad")
        .Method<&InterstitialAd::Show>("Show")
        .Method<&InterstitialAd::ShowInstant>("ShowInstant")
        .Method<&InterstitialAd::Stop>("Stop");
    // Only the request for a video is bound. GrantReward is private and left out, so content
    // cannot call it by name.
    registry.Register<RewardedAd, platform::Behaviour>("VelmorAds.RewardedAd", "Velmor Ads/Rewarded Ad")
        .Method<&RewardedAd::Show>("Show");
}

}  // namespace VelmorAds
