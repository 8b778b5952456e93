#pragma once
// BannerView: a banner of a given size at a position code or at custom coordinates (pixels from the
// top-left of the screen; negative coordinates are clamped to 0). Show and Hide only change whether it
// is on screen; they work whether or not it has loaded. An empty ad unit id or a position code outside
// 0..6 fails the load with an "Invalid request" error.
#include <memory>
#include <string>

#include "platform/ads/AdObject.h"

namespace platform::ads {

class BannerView final : public AdObject {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, int x, int y);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool isVisible() const { return visible_ && !destroyed(); }

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position, int x, int y);
    AdSize size_;
    AdPosition position_;
    int x_ = 0;
    int y_ = 0;
    bool visible_ = false;
};

}  // namespace platform::ads
