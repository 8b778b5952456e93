/*
 * Turns ad calls into commands for the SDK and the SDK's answers into callbacks. Loads and
 * accepted shows take a new serial number that travels with the command, and Deliver compares the
 * serial an answer brings with the latest one before it changes state or raises a handler.
 * Commands reach the SDK only after Attach has joined a hub; without one, the calls change local
 * state alone.
 */
#include "platform/ads/AdObject.h"

#include <algorithm>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/internal/AdHub.h"
#include "platform/core/Log.h"

namespace platform::ads {

AdObject::AdObject(detail::AdFormat format, std::string adUnitId)
    : format_(format), adUnitId_(std::move(adUnitId)) {}

// After Destroy this Detach does nothing, because the slot's generation has already moved on.
AdObject::~AdObject() {
    if (hub_) hub_->Detach(key_);
}

// Needs a shared_ptr that already owns the object, since shared_from_this throws without one; a
// constructor is too early.
void AdObject::Attach() {
    AdsSystem* system = AdsSystem::Current();
    if (!system) {
        Log::Warning("An ad object was made without an AdsSystem; it will never load.");
        return;
    }
    hub_ = system->hub();
    key_ = hub_->Attach(shared_from_this());
}

void AdObject::Destroy() {
    if (destroyed_) return;
    // Set before anything else, so a raise in progress stops before its next handler and a second
    // Destroy returns at once.
    destroyed_ = true;
    loaded_ = false;
    showing_ = false;
    if (!hub_) return;
    detail::SdkCommand c;
    c.kind = detail::CommandKind::Destroy;
    c.key = key_;
    c.format = format_;
    hub_->Send(std::move(c));
    hub_->Detach(key_);
}

void AdObject::SendLoad(const AdRequest& request, int positionCode) {
    if (destroyed_) return;
    lastRequest_ = request;
    loaded_ = false;
    // Outdates answers to earlier loads: after loads 1 and 2, a Loaded answer with serial 1 no
    // longer matches and is dropped.
    ++loadSerial_;
    if (!hub_) return;
    detail::SdkCommand c;
    c.kind = detail::CommandKind::Load;
    c.key = key_;
    c.format = format_;
    c.serial = loadSerial_;
    c.adUnitId = adUnitId_;
    c.request = request;
    c.positionCode = positionCode;
    hub_->Send(std::move(c));
}

void AdObject::SendShow() {
    if (destroyed_) return;
    if (showing_) {
        // Already on screen: refuse this show without disturbing the one that runs (its reward and
        // close still count). Serial 0 marks an answer that belongs to no show.
        detail::SdkCommand c;
        c.kind = detail::CommandKind::Show;
        c.key = key_;
        c.format = format_;
        c.serial = 0;
        c.wasLoaded = false;
        if (hub_) hub_->Send(std::move(c));
        return;
    }
    detail::SdkCommand c;
    c.kind = detail::CommandKind::Show;
    c.key = key_;
    c.format = format_;
    c.serial = ++showSerial_;
    // Read before loaded_ is cleared below. A show of an unloaded ad still takes a serial but
    // leaves showing_ false, so of its answers only FailedToShow gets through.
    c.wasLoaded = loaded_;
    // An ad shows once: it must load again before the next show.
    showing_ = c.wasLoaded;
    rewarded_ = false;
    loaded_ = false;
    if (!hub_) return;
    hub_->Send(std::move(c));
}

// Remembers the last eight ids in a ring; a ninth new id overwrites the first. The ring starts as
// zeros, so an id of 0 counts as seen.
bool AdObject::Seen(std::uint64_t eventId) {
    if (std::find(recent_.begin(), recent_.end(), eventId) != recent_.end()) return true;
    recent_[recentNext_] = eventId;
    recentNext_ = (recentNext_ + 1) % recent_.size();
    return false;
}

bool AdObject::Deliver(const detail::SdkEvent& e) {
    using detail::EventKind;
    if (destroyed_ || Seen(e.id)) return false;
    switch (e.kind) {
        case EventKind::Loaded:
            if (e.serial != loadSerial_ || loaded_) return false;
            // Set before the raise, so a handler can call Show at once.
            loaded_ = true;
            OnAdLoaded.Raise(destroyed_);
            return true;
        case EventKind::FailedToLoad:
            if (e.serial != loadSerial_) return false;
            loaded_ = false;
            OnAdFailedToLoad.Raise(destroyed_, e.error);
            return true;
        case EventKind::Opening:
            // Banners open on a tap of the current load; full-screen ads on the current show.
            if (format_ == detail::AdFormat::Banner ? e.serial != loadSerial_
                                                    : (e.serial != showSerial_ || !showing_))
                return false;
            OnAdOpening.Raise(destroyed_);
            return true;
        case EventKind::FailedToShow:
            if (e.serial != 0) {
                if (e.serial != showSerial_) return false;
                showing_ = false;
            }
            OnFailedToShow(e.error);
            return true;
        case EventKind::UserEarnedReward:
            if (e.serial != showSerial_ || !showing_ || rewarded_) return false;
            rewarded_ = true;
            OnReward(e.reward);
            return true;
        case EventKind::Closed:
            if (format_ == detail::AdFormat::Banner) {
                if (e.serial != loadSerial_) return false;
                loaded_ = false;
            } else {
                if (e.serial != showSerial_ || !showing_) return false;
                // Cleared before the raise, so a show started by a close handler is not refused as
                // already running.
                showing_ = false;
            }
            OnAdClosed.Raise(destroyed_);
            return true;
        case EventKind::InitializationComplete:
            return false;
    }
    return false;
}

}  // namespace platform::ads
