/*
 * Builds banners, passes their loads to AdObject and keeps visibility as a local flag that sends
 * the SDK no command.
 */
#include "platform/ads/BannerView.h"

#include <algorithm>

namespace platform::ads {

// Negative coordinates become 0: x = -5, y = 20 gives 0, 20.
BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position, int x, int y)
    : AdObject(detail::AdFormat::Banner, std::move(adUnitId)),
      size_(size),
      position_(position),
      x_(std::max(0, x)),
      y_(std::max(0, y)) {}

// The constructor is private, so make_shared cannot be used; Attach follows once the shared_ptr
// owns the view.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position, 0, 0));
    view->Attach();
    return view;
}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, int x, int y) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, AdPosition::Custom, x, y));
    view->Attach();
    return view;
}

void BannerView::LoadAd(const AdRequest& request) {
    SendLoad(request, int(position_));
}

void BannerView::Show() {
    if (!destroyed()) visible_ = true;
}

void BannerView::Hide() {
    visible_ = false;
}

}  // namespace platform::ads
