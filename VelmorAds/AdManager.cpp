/*
 * Keeps the ad ids and ad objects in one process-wide state that the static operations work on.
 * Awake copies a manager's ids into it, Start initializes the SDK unless ads are removed, and the
 * completion handler then creates and requests an ad object per id. The show and availability
 * calls check the ads-removed flag first and then search those lists, so before the SDK has
 * answered they find nothing to show.
 */
#include "VelmorAds/AdManager.h"

#include <optional>

#include "VelmorAds/AdRequestFactory.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Archive.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/prefs/PlayerPrefs.h"

namespace VelmorAds {

using platform::Log;

namespace {

// The id fields are overwritten by each manager's Awake, while the object lists are only appended
// to until a reset.
struct ClassState {
    std::string appID;
    // Optional, to tell "no manager has run Awake yet" from "a manager with zero banners".
    std::optional<std::vector<BannerId>> arrayOfBannerID;
    std::vector<std::string> arrayOfInterstitialID;
    std::vector<std::string> arrayOfRewardedVideoID;
    std::vector<std::unique_ptr<BannerObject>> arrayOfBanners;
    std::vector<std::unique_ptr<BannerObject>> arrayOfBigBanners;
    std::vector<std::unique_ptr<InterstitialObject>> arrayOfInititials;
    std::vector<std::unique_ptr<RewardedVideoObject>> arrayOfRewardedVideo;
};

// Never freed: the ad objects are engine Objects, and the object table must outlive them at exit.
ClassState*& StatePointer() {
    static ClassState* state = nullptr;
    return state;
}

ClassState& State() {
    ClassState*& state = StatePointer();
    // Created on first use. The reset empties the object and leaves the pointer set, so this
    // branch, and with it the registration, runs once per process.
    if (!state) {
        state = new ClassState();
        platform::ProcessState::RegisterReset(&StatePointer(), [] {
            ClassState*& s = StatePointer();
            if (!s) return;
            // Move the lists out first: destroying an ad object must not find a half-cleared state.
            ClassState old = std::move(*s);
            *s = ClassState();
        });
    }
    return *state;
}

template <class List>
auto* FirstLoaded(const List& list) {
    // List order is the priority: if the first unit is not loaded but the second and third are,
    // the second is returned. The list keeps ownership of the result.
    for (const auto& object : list)
        if (object->IsLoaded()) return object.get();
    // The cast spells out the pointer type because both returns must deduce the same one; a bare
    // nullptr would not compile here.
    return static_cast<typename List::value_type::element_type*>(nullptr);
}

}  // namespace

// ---- component ----

void AdManager::Awake() {
    // This build runs on Android; the iOS set is authored but not read.
    ClassState& s = State();
    // Copied even when ads are removed, since that check waits until Start; HideBanner needs the
    // banner ids in either case.
    s.appID = android_AppID;
    s.arrayOfBannerID = Android_arrayOfBannerID;
    s.arrayOfInterstitialID = Android_arrayOfInterstitialID;
    s.arrayOfRewardedVideoID = Android_arrayOfRewardedVideoID;
}

void AdManager::Start() {
    // This is the only place that leads to InitAds. If ads are removed now, a later AllowAds
    // changes just the flag, and ad objects are not made until some manager's Start runs again.
    if (isAdsRemoved()) return;
    InitAds();
}

void AdManager::Serialize(platform::Archive& archive) {
    Behaviour::Serialize(archive);
    archive.Field("android_AppID", android_AppID);
    archive.Field("Android_arrayOfBannerID", Android_arrayOfBannerID);
    archive.Field("Android_arrayOfInterstitialID", Android_arrayOfInterstitialID);
    archive.Field("Android_arrayOfRewardedVideoID", Android_arrayOfRewardedVideoID);
    archive.Field("iOS_AppID", iOS_AppID);
    archive.Field("iOS_arrayOfBannerID", iOS_arrayOfBannerID);
    archive.Field("iOS_arrayOfInterstitialID", iOS_arrayOfInterstitialID);
    archive.Field("iOS_arrayOfRewardedVideoID", iOS_arrayOfRewardedVideoID);
}

void AdManager::RemoveAds() {
    platform::PlayerPrefs::SetInt(kRemoveAdsKey, 1);
}

void AdManager::AllowAds() {
    platform::PlayerPrefs::SetInt(kRemoveAdsKey, 0);
}

void AdManager::InitAds() {
    platform::ads::MobileAds::Initialize(&AdManager::OnInitializationComplete);
}

void AdManager::OnInitializationComplete(const platform::ads::InitializationStatus& status) {
    // The adapter states are only logged: one that is not ready does not hold back the setup
    // below.
    for (const auto& [adapter, state] : status.adapterStatusMap) {
        if (state == platform::ads::AdapterState::NotReady)
            Log::Info("Adapter: " + adapter + " not ready.");
        else
            Log::Info("Adapter: " + adapter + " is initialized.");
    }
    SetupBanners();
    RequestInterstitialAds();
    RequestRewardBasedVideoAds();
    Log::Info(kInitializedMessage);
    platform::ads::MediatedNetworkAdapter::SetConsent(!IsNonPersonalisedRequested());
}

void AdManager::SetupBanners() {
    ClassState& s = State();
    // The ids can be absent here if the state was reset while the SDK was still initializing.
    if (!s.arrayOfBannerID) return;
    for (const BannerId& entry : *s.arrayOfBannerID) {
        auto banner = std::make_unique<BannerObject>();
        banner->RequestBanner(entry.ID(), entry.Size(), entry.Position());
        // The list stores pointers, so when it grows the BannerObject itself stays at the same
        // address. Pushing in id order is what FindBanner's index matching relies on.
        s.arrayOfBanners.push_back(std::move(banner));
    }
}

void AdManager::RequestInterstitialAds() {
    ClassState& s = State();
    for (const std::string& id : s.arrayOfInterstitialID) {
        auto interstitial = std::make_unique<InterstitialObject>();
        // The id has to be set first, because RequestInterstitial takes no argument to say which
        // unit to load.
        interstitial->SetAdvertisementIDTo(id);
        interstitial->RequestInterstitial();
        s.arrayOfInititials.push_back(std::move(interstitial));
    }
}

void AdManager::RequestRewardBasedVideoAds() {
    ClassState& s = State();
    for (const std::string& id : s.arrayOfRewardedVideoID) {
        auto rewarded = std::make_unique<RewardedVideoObject>();
        rewarded->SetAdvertisementIDTo(id);
        rewarded->RequestRewardBasedVideo();
        s.arrayOfRewardedVideo.push_back(std::move(rewarded));
    }
}

// ---- class-level operations ----

bool AdManager::isAdsRemoved() {
    // A missing key reads as 0, so ads are on by default, and a value other than 1 also leaves
    // them on. The store is read on each call, so RemoveAds and AllowAds act from the next check
    // onwards.
    return platform::PlayerPrefs::GetInt(kRemoveAdsKey, 0) == 1;
}

namespace {
BannerObject* FindBanner(platform::ads::AdSize size, platform::ads::AdPosition position) {
    ClassState& s = State();
    if (!s.arrayOfBannerID) return nullptr;
    const std::vector<BannerId>& ids = *s.arrayOfBannerID;
    // Index i must mean the same unit in both lists. The second bound covers the time before
    // initialization completes, when there are ids but no banners. If two entries share a size and
    // position, the first is used.
    for (std::size_t i = 0; i < ids.size() && i < s.arrayOfBanners.size(); ++i)
        if (ids[i].Size() == size && ids[i].position == position) return s.arrayOfBanners[i].get();
    return nullptr;
}
}  // namespace

void AdManager::ShowBanner(platform::ads::AdSize size, platform::ads::AdPosition position) {
    if (isAdsRemoved()) return;
    if (BannerObject* banner = FindBanner(size, position)) banner->Show();
}

void AdManager::HideBanner(platform::ads::AdSize size, platform::ads::AdPosition position) {
    // Hiding shows no ad, so it works with ads removed too (see the header).
    if (BannerObject* banner = FindBanner(size, position)) banner->Hide();
}

bool AdManager::isInterstitialAvailable() {
    if (isAdsRemoved()) return false;
    return FirstLoaded(State().arrayOfInititials) != nullptr;
}

void AdManager::ShowInterstitial() {
    if (isAdsRemoved()) return;
    // Searches again instead of relying on an earlier isInterstitialAvailable, so calling this
    // without asking first merely logs a line.
    if (InterstitialObject* interstitial = FirstLoaded(State().arrayOfInititials))
        interstitial->Show();
    else
        Log::Info("Not A single Interstitial Ad Loaded Yet!");
}

bool AdManager::isRewardedVideoAvailable() {
    if (isAdsRemoved()) return false;
    return FirstLoaded(State().arrayOfRewardedVideo) != nullptr;
}

void AdManager::ShowRewardBasedVideo(std::function<void()> rc) {
    if (isAdsRemoved()) return;
    // `rc` is handed over only when a video is loaded. Otherwise it is dropped without being run,
    // here and when ads are removed, so a caller must not wait for it.
    if (RewardedVideoObject* rewarded = FirstLoaded(State().arrayOfRewardedVideo))
        rewarded->Show(std::move(rc));
    else
        Log::Info("Not A single rewarded video Ad Loaded Yet!");
}

// ---- class-level state ----

const std::string& AdManager::appID() {
    return State().appID;
}
const std::vector<BannerId>* AdManager::arrayOfBannerID() {
    auto& ids = State().arrayOfBannerID;
    // Points into the shared state: a later Awake replaces the contents behind the pointer and a
    // reset destroys them, so fetch it anew for each use.
    return ids ? &*ids : nullptr;
}
const std::vector<std::string>& AdManager::arrayOfInterstitialID() {
    return State().arrayOfInterstitialID;
}
const std::vector<std::string>& AdManager::arrayOfRewardedVideoID() {
    return State().arrayOfRewardedVideoID;
}
const std::vector<std::unique_ptr<BannerObject>>& AdManager::arrayOfBanners() {
    return State().arrayOfBanners;
}
const std::vector<std::unique_ptr<BannerObject>>& AdManager::arrayOfBigBanners() {
    return State().arrayOfBigBanners;
}
const std::vector<std::unique_ptr<InterstitialObject>>& AdManager::arrayOfInititials() {
    return State().arrayOfInititials;
}
const std::vector<std::unique_ptr<RewardedVideoObject>>& AdManager::arrayOfRewardedVideo() {
    return State().arrayOfRewardedVideo;
}

}  // namespace VelmorAds
