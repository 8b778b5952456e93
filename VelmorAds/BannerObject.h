#pragma once
// BannerObject: one banner unit. A request replaces the view with a fresh one that starts hidden,
// whatever the SDK does when it loads; Show and Hide only move it on and off the screen. A banner that
// fails to load is logged and stays unloaded (banners are not retried).
//
// The view's handlers touch only this object. Destroying the object destroys its view, and the SDK
// delivers nothing for a destroyed view, so no handler ever runs for a destroyed banner object.
#include <memory>
#include <string>

#include "VelmorAds/BannerId.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"

namespace VelmorAds {

class BannerObject {
public:
    BannerObject() = default;
    ~BannerObject();
    BannerObject(const BannerObject&) = delete;
    BannerObject& operator=(const BannerObject&) = delete;

    void RequestBanner(const BannerId& banner);
    void RequestBanner(const std::string& id, platform::ads::AdSize size, platform::ads::AdPosition position);
    bool IsLoaded() const { return isBannerLoaded; }
    bool IsShowing() const { return isBannerShown; }
    void Show();
    void Hide();
    platform::ads::AdRequest CreateAdRequest() const;

    std::string advertisementID;
    std::shared_ptr<platform::ads::BannerView> bannerView;
    bool isBannerLoaded = false;
    bool isBannerShown = false;
    bool isBannerRequested = false;

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const platform::ads::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
};

}  // namespace VelmorAds
