#pragma once
// AdObject: the base of the SDK's ad objects (BannerView, InterstitialAd, RewardedAd).
//
// Ad objects are shared (std::shared_ptr, made by each class's Create) and belong to the engine's
// AdsSystem, which must exist when one is created. Every callback runs on the main thread, at the start
// of a frame, one at a time (see AdsSystem). `Destroy()` ends an ad: no handler runs for it from then on,
// not even the rest of a callback that is running when a handler destroys it, and answers the SDK
// still sends for it are dropped. Dropping the last shared_ptr destroys it too; while one of its
// callbacks runs, the system holds it, so a handler may release it safely.
//
// The loaded flag and the show state live here, on the main thread: `IsLoaded()` turns true when the
// loaded callback is delivered and false when the ad is shown (an ad shows once) or loads again. A
// callback that belongs to an earlier load or show of this object than the latest, or that repeats
// one already delivered, is dropped; a rewarded video grants its reward at most once per show.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/internal/SdkProtocol.h"

namespace platform::ads {

namespace detail {
class AdHub;
}

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    // The request of the latest load.
    const AdRequest& lastRequest() const { return lastRequest_; }
    void Destroy();

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    // Called by the AdsSystem with one answer of the SDK for this object; false when it was dropped.
    bool Deliver(const detail::SdkEvent& event);

protected:
    AdObject(detail::AdFormat format, std::string adUnitId);
    // Joins the current engine's AdsSystem (Create calls it once the shared_ptr exists).
    void Attach();
    void SendLoad(const AdRequest& request, int positionCode);
    void SendShow();
    bool showing() const { return showing_; }
    const bool& destroyedFlag() const { return destroyed_; }
    // Full-screen ads and rewarded videos add their own callbacks.
    virtual void OnFailedToShow(const AdError&) {}
    virtual void OnReward(const Reward&) {}

private:
    bool Seen(std::uint64_t eventId);

    detail::AdFormat format_;
    std::string adUnitId_;
    std::shared_ptr<detail::AdHub> hub_;
    detail::AdKey key_;
    AdRequest lastRequest_;
    std::uint32_t loadSerial_ = 0;
    std::uint32_t showSerial_ = 0;
    bool loaded_ = false;
    bool showing_ = false;
    bool rewarded_ = false;
    bool destroyed_ = false;
    std::array<std::uint64_t, 8> recent_{};
    std::size_t recentNext_ = 0;
};

}  // namespace platform::ads
