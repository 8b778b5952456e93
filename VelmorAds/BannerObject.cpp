#include "VelmorAds/BannerObject.h"

#include "VelmorAds/AdRequestFactory.h"
#include "platform/core/Log.h"

namespace VelmorAds {

using platform::Log;

BannerObject::~BannerObject() {
    if (bannerView) bannerView->Destroy();
}

void BannerObject::RequestBanner(const BannerId& banner) {
    RequestBanner(banner.ID(), banner.Size(), banner.Position());
}

void BannerObject::RequestBanner(const std::string& id, platform::ads::AdSize size,
                                 platform::ads::AdPosition position) {
    advertisementID = id;
    if (bannerView) bannerView->Destroy();
    bannerView = platform::ads::BannerView::Create(advertisementID, size, position);
    bannerView->OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
    bannerView->OnAdFailedToLoad.Subscribe(
        [this](const platform::ads::AdError& e) { HandleAdFailedToLoad(e); });
    bannerView->OnAdOpening.Subscribe([this] { HandleAdOpened(); });
    bannerView->OnAdClosed.Subscribe([this] { HandleAdClosed(); });
    bannerView->LoadAd(CreateAdRequest());
    // A new view starts hidden.
    isBannerShown = true;
    Hide();
}

void BannerObject::Show() {
    if (!bannerView) return;
    bannerView->Show();
    isBannerShown = true;
}

void BannerObject::Hide() {
    if (!isBannerShown) return;
    if (bannerView) bannerView->Hide();
    isBannerShown = false;
}

platform::ads::AdRequest BannerObject::CreateAdRequest() const {
    return BuildAdRequest();
}

void BannerObject::HandleAdLoaded() {
    isBannerLoaded = true;
    Log::Info("HandleAdLoaded event received");
}

void BannerObject::HandleAdFailedToLoad(const platform::ads::AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void BannerObject::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
}

void BannerObject::HandleAdClosed() {
    // Closed ends a tap on the banner: the user is back, and the view is still where the game put it,
    // so `isBannerShown` keeps saying so (clearing it would leave a visible banner that Hide skips).
    isBannerLoaded = false;
    Log::Info("HandleAdClosed event received");
}

}  // namespace VelmorAds
