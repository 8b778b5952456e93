#pragma once
// A fault-injection soak of the ad layer: an ad manager with banners, interstitials and rewarded
// videos (some of them broken: empty ids, a bad position code), screens that open and close with
// banner and interstitial components, reward screens that are pressed and sometimes unloaded mid-video,
// stand-alone ad objects made and destroyed at random, the ads-removed and GDPR flags flipped and the
// game's time stopped now and then — all on a manual clock with uneven frames, under the simulated
// SDK's failure modes. It watches every SDK ad the layer makes and records each broken rule:
// - a reward granted without the SDK reporting the video watched to the end, sooner than a whole video
//   after the show, twice for one show, for a show asked while ads were removed, or to a destroyed
//   screen or ad object;
// - a request that is neither the first, a reload after a close nor a retry after a failure; a retry
//   sooner or later than 10 s of real time after the failure; more than six retries in a row;
// - a callback for an ad that was destroyed or replaced; an error logged (a handler that threw);
// - a banner on screen that its object does not know of, or one shown while ads are removed; an
//   interstitial shown while ads are removed.
// Used in reduced form by the test suite and at length by bench/velmor_ads.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "VelmorAds/AdManager.h"
#include "VelmorAds/BannerAd.h"
#include "VelmorAds/HideBannerAd.h"
#include "VelmorAds/InterstitialAd.h"
#include "VelmorAds/RewardedAd.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace velmortest {

struct SoakOptions {
    std::uint64_t seed = 1;
    int cycles = 1000;       // full-screen ad cycles (a show that ended) to reach
    int maxFrames = 200000;  // stop here even if the cycles were not reached
    double minFrame = 0.01;  // frame lengths are drawn between these (seconds of real time)
    double maxFrame = 0.1;
    platform::ads::AdsSimulation simulation;
};

struct SoakResult {
    int cycles = 0;
    int frames = 0;
    int rewardShows = 0;  // shows of a rewarded video asked for
    int rewardsGranted = 0;
    int sdkRewards = 0;  // rewards the SDK reported
    int closedWithoutReward = 0;
    int interstitialShows = 0;
    int showFailures = 0;
    int loadFailures = 0;
    int retries = 0;
    int maxRetriesInARow = 0;
    int destroyedScreens = 0;
    int destroyedObjects = 0;
    platform::ads::AdsStats stats;
    std::vector<std::string> violations;
};

// The failure modes of the simulated SDK, all at once.
inline platform::ads::AdsSimulation AllFaults(std::uint64_t seed) {
    platform::ads::AdsSimulation s;
    s.seed = seed;
    s.minLatency = 0.05;
    s.maxLatency = 1.0;
    s.initLatency = 0.5;
    s.fillRate = 0.7;
    s.networkErrorRate = 0.15;
    s.showFailureRate = 0.15;
    s.closeEarlyRate = 0.3;
    s.videoDuration = 2.0;
    s.closeAfterReward = 0.3;
    s.interstitialViewTime = 1.0;
    s.bannerClickRate = 0.2;
    s.bannerClickDuration = 0.5;
    s.lateCallbackRate = 0.1;
    s.lateCallbackDelay = 3.0;
    s.callbackAfterDestroyRate = 0.5;
    s.duplicateCallbackRate = 0.3;
    s.duplicateDelay = 0.2;
    return s;
}

namespace soak {

using namespace VelmorAds;
namespace ads = platform::ads;

class CountingSink final : public platform::LogSink {
public:
    void Write(const platform::LogEntry& e) override {
        if (e.level == platform::LogLevel::Error && errors.size() < 20) errors.push_back(e.message);
    }
    std::vector<std::string> errors;
};

// One SDK ad that the layer made, and what it was told.
struct AdTrack {
    std::weak_ptr<const ads::FullScreenAd> ad;
    bool video = false;
    double created = 0.0;
    bool loaded = false;
    bool opened = false;
    bool closed = false;  // replaced after it opened: the layer reloads when the ad closes
    bool failed = false;  // a failed load or show
    double failedAt = 0.0;
    int rewards = 0;
};

// One show of a rewarded video that was asked for.
struct Ticket {
    double askedAt = 0.0;
    const ads::AdObject* ad = nullptr;  // the video it went to; null when none was shown
    int track = -1;
    bool removed = false;
    int grants = 0;
};

class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : options_(options), random_(options.seed ^ 0x9e3779b97f4a7c15ull) {}

    SoakResult Run() {
        platform::LogLevel previous = platform::Log::Stderr().minimum();
        platform::Log::Stderr().minimum(platform::LogLevel::Warning);
        platform::Log::AddSink(&sink_);
        {
            platform::ManualClock clock;
            platform::Engine engine(&clock);
            ads::AdsSystem& system = engine.AddSystem<ads::AdsSystem>(options_.simulation);
            engine_ = &engine;
            Build();
            while (result_.cycles < options_.cycles && result_.frames < options_.maxFrames) {
                Act();
                const bool removedBefore = AdManager::isAdsRemoved();
                SnapshotBeforeFrame();
                clock.Advance(Uniform(options_.minFrame, options_.maxFrame));
                engine.Step();
                ++result_.frames;
                Watch(removedBefore && AdManager::isAdsRemoved());
                Check();
            }
            for (const Ticket& t : tickets_) CheckTicket(t);
            result_.stats = system.stats();
            for (auto& d : standalone_) d.reset();
            engine_ = nullptr;
        }
        platform::Log::RemoveSink(&sink_);
        platform::Log::Stderr().minimum(previous);
        for (const std::string& e : sink_.errors) Violation("error logged: " + e);
        return result_;
    }

private:
    // ---- the scene ----
    void Build() {
        platform::PlayerPrefs::SetInt("RemoveAds", 0);
        MakeManager("Ads");
        menu_ = &MakeScreen("Menu");
        hider_ = &engine_->CreateGameObject("Gameplay");
        hider_->SetActive(false);
        auto& hide = hider_->AddComponent<HideBannerAd>();
        hide.position = ads::AdPosition::Bottom;
        hide.isBigBanner = true;
        for (int i = 0; i < 2; ++i) wins_.push_back(MakeWinScreen());
    }

    void MakeManager(const std::string& name) {
        platform::GameObject& g = engine_->CreateGameObject(name);
        g.SetActive(false);
        AdManager& m = g.AddComponent<AdManager>();
        BannerId badCode{"bad", "bad-code", static_cast<ads::AdPosition>(9), false};
        m.Android_arrayOfBannerID = {{"top", name + "-top", ads::AdPosition::Top, false},
                                     {"big", name + "-big", ads::AdPosition::Bottom, true},
                                     {"empty", "", ads::AdPosition::Center, false},
                                     badCode};
        m.Android_arrayOfInterstitialID = {name + "-i1", "", name + "-i2", name + "-i3"};
        m.Android_arrayOfRewardedVideoID = {name + "-r1", name + "-r2", name + "-r3"};
        g.SetActive(true);
    }

    platform::GameObject& MakeScreen(const std::string& name) {
        platform::GameObject& g = engine_->CreateGameObject(name);
        g.SetActive(false);
        auto& top = g.AddComponent<BannerAd>();
        top.position = ads::AdPosition::Top;
        auto& inter = g.AddComponent<InterstitialAd>();
        inter.displayDelay = 0.3f;
        return g;
    }

    struct WinScreen {
        platform::GameObject* object = nullptr;
        RewardedAd* rewarded = nullptr;
        std::shared_ptr<int> ticket;  // its show in progress, or -1
        std::shared_ptr<bool> gone;
    };

    template <class List>
    static int LiveUnits(const List& list) {
        int live = 0;
        for (const auto& o : list) {
            const int counter = [&] {
                if constexpr (requires { o->interstitialAdCounter; })
                    return o->interstitialAdCounter;
                else
                    return o->rewardedAdCounter;
            }();
            live += o->IsLoaded() || o->isRetryPending() || counter <= 5;
        }
        return live;
    }

    WinScreen MakeWinScreen() {
        WinScreen w;
        w.object = &engine_->CreateGameObject("Win");
        w.rewarded = &w.object->AddComponent<RewardedAd>();
        w.gone = std::make_shared<bool>(false);
        w.ticket = std::make_shared<int>(-1);
        RewardedAd* component = w.rewarded;
        w.rewarded->OnDisplayed.Subscribe([this, gone = w.gone, ticket = w.ticket, component] {
            if (*gone || component->destroyRequested()) Violation("a reward reached a destroyed screen");
            if (*ticket >= 0)
                Grant(*ticket);
            else
                Violation("a reward reached a screen with no show asked");
        });
        return w;
    }

    // ---- what the player and the game do ----
    void Act() {
        const double r = Uniform(0, 1);
        if (r < 0.05) {
            menu_->SetActive(!menu_->activeSelf());
        } else if (r < 0.08) {
            hider_->SetActive(!hider_->activeSelf());
        } else if (r < 0.16) {
            PressWin(std::size_t(Uniform(0, double(wins_.size()))) % wins_.size());
        } else if (r < 0.22) {
            ShowDirect();
        } else if (r < 0.25) {
            AdManager::ShowInterstitial();
            ++result_.interstitialShows;
        } else if (r < 0.255) {
            // The reward screen unloads, perhaps mid-video, and a new one takes its place.
            const std::size_t i = std::size_t(Uniform(0, double(wins_.size()))) % wins_.size();
            *wins_[i].gone = true;
            engine_->Destroy(*wins_[i].object);
            ++result_.destroyedScreens;
            wins_[i] = MakeWinScreen();
        } else if (r < 0.26) {
            ChurnStandalone();
        } else if (r < 0.262) {
            // The menu screen is destroyed with its delayed shows pending, and remade.
            engine_->Destroy(*menu_);
            ++result_.destroyedScreens;
            menu_ = &MakeScreen("Menu");
            menu_->SetActive(true);
        } else if (r < 0.2625) {
            removedUntil_ = platform::Time::realtimeSinceStartup() + Uniform(2, 10);
            platform::PlayerPrefs::SetInt("RemoveAds", 1);
        } else if (r < 0.2645) {
            platform::PlayerPrefs::SetInt("GDPR", platform::PlayerPrefs::GetInt("GDPR", 0) == 1 ? 0 : 1);
        } else if (r < 0.2665) {
            platform::Time::timeScale(platform::Time::timeScale() == 0.0f ? 1.0f : 0.0f);
        }
        if (removedUntil_ > 0 && platform::Time::realtimeSinceStartup() > removedUntil_) {
            removedUntil_ = 0;
            platform::PlayerPrefs::SetInt("RemoveAds", 0);
        }
        // Units that used up their retries stay dead until a manager starts again (a scene with one
        // loads), which appends a fresh set.
        if (result_.frames % 50 == 0 && (LiveUnits(AdManager::arrayOfInititials()) < 2 ||
                                         LiveUnits(AdManager::arrayOfRewardedVideo()) < 2)) {
            MakeManager("Ads" + std::to_string(++managers_));
        }
    }

    void PressWin(std::size_t i) {
        WinScreen& w = wins_[i];
        if (*w.ticket >= 0 && !Ended(tickets_[std::size_t(*w.ticket)])) return;  // its video still runs
        *w.ticket = NewTicket();
        w.rewarded->Show();
    }

    void ShowDirect() {
        const int t = NewTicket();
        AdManager::ShowRewardBasedVideo([this, t] { Grant(t); });
    }

    // A ticket for the show about to be asked: the video the manager will pick, as it picks it.
    int NewTicket() {
        Ticket t;
        t.askedAt = platform::Time::realtimeSinceStartup();
        t.removed = AdManager::isAdsRemoved();
        if (!t.removed) {
            for (const auto& o : AdManager::arrayOfRewardedVideo()) {
                if (o->IsLoaded()) {
                    t.ad = o->rewardBasedVideo.get();
                    break;
                }
            }
        }
        if (t.ad) {
            auto it = trackOf_.find(t.ad);
            t.track = it == trackOf_.end() ? -1 : it->second;
            ++result_.rewardShows;
        }
        tickets_.push_back(t);
        live_.push_back(int(tickets_.size()) - 1);
        return int(tickets_.size()) - 1;
    }

    void Grant(int ticket) {
        Ticket& t = tickets_[std::size_t(ticket)];
        ++t.grants;
        ++result_.rewardsGranted;
        if (t.grants > 1) Violation("a reward granted twice for one show");
        if (t.removed || !t.ad) Violation("a reward granted for a show that never ran");
        if (platform::Time::realtimeSinceStartup() + 1e-9 < t.askedAt + options_.simulation.videoDuration)
            Violation("a reward granted sooner than a whole video after the show");
    }

    // Stand-alone ad objects made and destroyed at random times (loading, showing, retrying).
    void ChurnStandalone() {
        if (!standalone_.empty() && Uniform(0, 1) < 0.5) {
            const std::size_t i = std::size_t(Uniform(0, double(standalone_.size()))) % standalone_.size();
            *standaloneGone_[i] = true;
            standalone_.erase(standalone_.begin() + long(i));
            standaloneGone_.erase(standaloneGone_.begin() + long(i));
            ++result_.destroyedObjects;
            return;
        }
        auto object = std::make_unique<RewardedVideoObject>();
        object->SetAdvertisementIDTo(Uniform(0, 1) < 0.2 ? "" : "loose");
        object->RequestRewardBasedVideo();
        auto gone = std::make_shared<bool>(false);
        RewardedVideoObject* raw = object.get();
        standalone_.push_back(std::move(object));
        standaloneGone_.push_back(gone);
        pendingLooseShows_.push_back({raw, gone});
    }

    void ShowLoose() {
        for (auto it = pendingLooseShows_.begin(); it != pendingLooseShows_.end();) {
            if (*it->gone) {
                it = pendingLooseShows_.erase(it);
                continue;
            }
            if (it->object->IsLoaded()) {
                auto gone = it->gone;
                it->object->Show([this, gone] {
                    if (*gone) Violation("a reward from a destroyed ad object");
                });
                it = pendingLooseShows_.erase(it);
                continue;
            }
            ++it;
        }
    }

    // ---- watching ----
    struct Watched {
        const void* object = nullptr;
        std::function<std::shared_ptr<const ads::FullScreenAd>()> current;
        std::function<int()> counter;
        std::function<bool()> retryPending;
        const ads::FullScreenAd* last = nullptr;
        int lastTrack = -1;
        int retriesInARow = 0;
    };

    void SnapshotBeforeFrame() {
        loadedBefore_.clear();
        for (const auto& o : AdManager::arrayOfInititials())
            loadedBefore_.push_back({o->interstitial, o->IsLoaded()});
        ShowLoose();
    }

    void Watch(bool removedWholeFrame) {
        // Interstitials shown while ads were removed: loaded before, not after, same ad.
        if (removedWholeFrame) {
            const auto& list = AdManager::arrayOfInititials();
            for (std::size_t i = 0; i < loadedBefore_.size() && i < list.size(); ++i)
                if (loadedBefore_[i].second && list[i]->interstitial == loadedBefore_[i].first &&
                    !list[i]->IsLoaded())
                    Violation("an interstitial was shown while ads were removed");
        }
        EnsureWatched();
        for (std::size_t i = 0; i < watched_.size(); ++i) Poll(i);
        for (const auto& banner : AdManager::arrayOfBanners()) {
            if (!banner->bannerView) continue;
            const bool visible = banner->bannerView->isVisible();
            if (visible != banner->IsShowing())
                Violation("a banner on screen that its object does not know of");
            auto& was = bannerVisible_[banner.get()];
            if (visible && !was && removedWholeFrame) Violation("a banner shown while ads were removed");
            was = visible;
        }
    }

    void EnsureWatched() {
        const auto& inters = AdManager::arrayOfInititials();
        const auto& videos = AdManager::arrayOfRewardedVideo();
        while (watchedInters_ < inters.size()) {
            InterstitialObject* o = inters[watchedInters_++].get();
            Watched w;
            w.object = o;
            w.current = [o] { return std::shared_ptr<const ads::FullScreenAd>(o->interstitial); };
            w.counter = [o] { return o->interstitialAdCounter; };
            w.retryPending = [o] { return o->isRetryPending(); };
            watched_.push_back(std::move(w));
        }
        while (watchedVideos_ < videos.size()) {
            RewardedVideoObject* o = videos[watchedVideos_++].get();
            Watched w;
            w.object = o;
            w.current = [o] { return std::shared_ptr<const ads::FullScreenAd>(o->rewardBasedVideo); };
            w.counter = [o] { return o->rewardedAdCounter; };
            w.retryPending = [o] { return o->isRetryPending(); };
            watched_.push_back(std::move(w));
        }
    }

    // A new SDK ad of a watched object: a reload after a close (the ad had opened and not failed to
    // show), a retry after a failure, or the first request.
    void Poll(std::size_t watchedIndex) {
        Watched& w = watched_[watchedIndex];
        const std::shared_ptr<const ads::FullScreenAd> ad = w.current();
        if (!ad || ad.get() == w.last) return;
        const double now = platform::Time::realtimeSinceStartup();
        if (w.last) {
            AdTrack& prev = tracks_[std::size_t(w.lastTrack)];
            if (prev.opened && !prev.failed) {
                // The close itself is not seen here: the layer's close handler destroys the ad it
                // replaces, which ends that callback before later subscribers.
                prev.closed = true;
                ++result_.cycles;
                if (prev.rewards == 0 && prev.video) ++result_.closedWithoutReward;
                w.retriesInARow = 0;
            } else if (prev.failed) {
                if (prev.loaded) w.retriesInARow = 0;  // a failed show after a good load starts a new run
                ++result_.retries;
                ++w.retriesInARow;
                result_.maxRetriesInARow = std::max(result_.maxRetriesInARow, w.retriesInARow);
                if (w.retriesInARow > 6) Violation("more than six retries in a row");
                const double wait = now - prev.failedAt;
                // The routine waits on the engine's unscaled time, summed from float frame times: over
                // a long run it drifts from the double real time by up to a millisecond or so.
                if (wait < 10.0 - 2e-3 || wait > 10.0 + options_.maxFrame + 2e-3)
                    Violation("a retry " + std::to_string(wait) + " s after its failure, not 10 s");
            } else {
                Violation("a new ad with neither a close nor a failure before it");
            }
            if (auto old = prev.ad.lock(); old && !old->destroyed())
                Violation("a replaced ad was not destroyed");
        }
        if (w.retryPending() && w.counter() > 6) Violation("a retry pending past the limit");
        Track(w, ad, now);
    }

    void Track(Watched& w, const std::shared_ptr<const ads::FullScreenAd>& shared, double now) {
        (void)now;
        const ads::FullScreenAd* ad = shared.get();
        const int index = int(tracks_.size());
        AdTrack t;
        t.ad = shared;
        t.video = dynamic_cast<const ads::RewardedAd*>(ad) != nullptr;
        t.created = platform::Time::realtimeSinceStartup();
        tracks_.push_back(t);
        trackOf_[ad] = index;
        w.last = ad;
        w.lastTrack = index;
        // The observer runs after the layer's own handlers (subscribed later).
        auto* mutableAd = const_cast<ads::FullScreenAd*>(ad);
        auto stale = [this, ad, index] {
            if (ad->destroyed()) Violation("a callback for a destroyed ad");
            if (tracks_[std::size_t(index)].closed)
                Violation("a callback for an ad already closed and replaced");
        };
        mutableAd->OnAdLoaded.Subscribe([this, index, stale] {
            stale();
            tracks_[std::size_t(index)].loaded = true;
        });
        mutableAd->OnAdFailedToLoad.Subscribe([this, index, stale](const ads::AdError&) {
            stale();
            ++result_.loadFailures;
            Fail(index);
        });
        mutableAd->OnAdFailedToShow.Subscribe([this, index, stale](const ads::AdError&) {
            stale();
            ++result_.showFailures;
            ++result_.cycles;
            Fail(index);
        });
        mutableAd->OnAdOpening.Subscribe([this, index, stale] {
            stale();
            tracks_[std::size_t(index)].opened = true;
        });
        if (auto* video = dynamic_cast<ads::RewardedAd*>(mutableAd)) {
            video->OnUserEarnedReward.Subscribe([this, index, stale](const ads::Reward&) {
                stale();
                ++tracks_[std::size_t(index)].rewards;
                ++result_.sdkRewards;
            });
        }
    }

    void Fail(int index) {
        AdTrack& t = tracks_[std::size_t(index)];
        t.failed = true;
        t.failedAt = platform::Time::realtimeSinceStartup();
    }

    // ---- the rules, each frame ----
    // Shows still running are checked every frame; an ended one once more, and all again at the end.
    void Check() {
        std::erase_if(live_, [&](int i) {
            Ticket& t = tickets_[std::size_t(i)];
            CheckTicket(t);
            return Ended(t);
        });
    }

    void CheckTicket(const Ticket& t) {
        if (t.grants == 0) return;
        if (t.track < 0) {
            Violation("a reward for a show the SDK never started");
            return;
        }
        if (tracks_[std::size_t(t.track)].rewards == 0)
            Violation("a reward granted without the video watched to the end");
    }

    bool Ended(const Ticket& t) const {
        if (!t.ad || t.track < 0) return true;
        const AdTrack& tr = tracks_[std::size_t(t.track)];
        return tr.closed || tr.failed;
    }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    void Violation(const std::string& what) {
        if (result_.violations.size() < 50) result_.violations.push_back(what);
    }

    SoakOptions options_;
    std::mt19937_64 random_;
    platform::Engine* engine_ = nullptr;
    CountingSink sink_;
    SoakResult result_;

    platform::GameObject* menu_ = nullptr;
    platform::GameObject* hider_ = nullptr;
    std::vector<WinScreen> wins_;
    int managers_ = 0;
    double removedUntil_ = 0.0;

    std::vector<Ticket> tickets_;
    std::vector<int> live_;

    std::vector<AdTrack> tracks_;
    std::unordered_map<const ads::AdObject*, int> trackOf_;
    std::vector<Watched> watched_;
    std::size_t watchedInters_ = 0;
    std::size_t watchedVideos_ = 0;
    std::vector<std::pair<std::shared_ptr<const ads::InterstitialAd>, bool>> loadedBefore_;
    std::unordered_map<const BannerObject*, bool> bannerVisible_;

    struct LooseShow {
        RewardedVideoObject* object;
        std::shared_ptr<bool> gone;
    };
    std::vector<std::unique_ptr<RewardedVideoObject>> standalone_;
    std::vector<std::shared_ptr<bool>> standaloneGone_;
    std::vector<LooseShow> pendingLooseShows_;
};

}  // namespace soak

inline SoakResult RunAdLayerSoak(const SoakOptions& options) {
    soak::Soak s(options);
    return s.Run();
}

}  // namespace velmortest
