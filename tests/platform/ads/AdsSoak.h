#pragma once
// A fault-injection soak of the ads SDK: interstitials, rewarded videos and a banner driven the way
// the game's ad layer drives them (reload on close by making a fresh ad, retry failed loads after 10 s
// of real time at most six times in a row), under every failure mode at once, on a manual clock.
// It counts cycles and records every broken rule:
// - a callback on the wrong thread, inside another callback, or for an ad already destroyed;
// - a reward twice for one show, outside its show, or sooner than a whole video after the show;
// - a second answer to one load (which would start a second retry), or retries beyond the limit.
// Used in reduced form by the test suite and at length by bench/ads.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace adstest {

struct SoakResult {
    int shows = 0;
    int closedCycles = 0;
    int rewards = 0;
    int closedWithoutReward = 0;
    int loadFailures = 0;
    int showFailures = 0;
    int retries = 0;
    int revived = 0;  // ads made afresh after they used up their retries
    int frames = 0;
    platform::ads::AdsStats stats;
    std::vector<std::string> violations;
};

inline platform::ads::AdsSimulation SoakSimulation(std::uint64_t seed) {
    platform::ads::AdsSimulation s;
    s.seed = seed;
    s.minLatency = 0.05;
    s.maxLatency = 1.0;
    s.fillRate = 0.65;
    s.networkErrorRate = 0.15;
    s.showFailureRate = 0.15;
    s.closeEarlyRate = 0.3;
    s.videoDuration = 2.0;
    s.interstitialViewTime = 1.0;
    s.bannerClickRate = 0.2;
    s.bannerClickDuration = 0.5;
    s.lateCallbackRate = 0.1;
    s.lateCallbackDelay = 3.0;
    s.callbackAfterDestroyRate = 0.3;
    s.duplicateCallbackRate = 0.3;
    s.duplicateDelay = 0.2;
    return s;
}

class AdsSoak {
public:
    static constexpr double kRetryDelay = 10.0;
    static constexpr int kMaxCount = 5;  // retries while the counter is 0..5: six in a row
    static constexpr double kReviveDelay = 60.0;

    AdsSoak(platform::Engine& engine, platform::ManualClock& clock) : engine_(engine), clock_(clock) {}

    SoakResult Run(int cycles, int maxFrames, double frameTime = 1.0 / 30) {
        for (int i = 0; i < 2; ++i)
            slots_.push_back(std::make_unique<Slot>(false, "inter-" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            slots_.push_back(std::make_unique<Slot>(true, "video-" + std::to_string(i)));
        for (auto& s : slots_) Request(*s);
        MakeBanner();
        for (int f = 0; f < maxFrames && r_.closedCycles < cycles; ++f) {
            clock_.Advance(frameTime);
            engine_.Step();
            ++r_.frames;
            const double now = Now();
            for (auto& s : slots_) {
                if (s->retryAt > 0 && now >= s->retryAt) {
                    s->retryAt = 0;
                    ++r_.retries;
                    Request(*s);
                }
                if (!s->showing && s->ad && s->ad->IsLoaded() && f % 11 == 0) Show(*s);
                // An ad that used up its retries stays idle; a minute later a new ad manager (the
                // next scene) would make it afresh.
                if (s->gaveUpAt > 0 && now >= s->gaveUpAt + kReviveDelay) {
                    s->gaveUpAt = 0;
                    s->counter = 0;
                    s->inARow = 0;
                    ++r_.revived;
                    Request(*s);
                }
            }
            if (f % 97 == 0) MakeBanner();
        }
        r_.stats = engine_.GetSystem<platform::ads::AdsSystem>()->stats();
        return r_;
    }

private:
    struct Slot {
        Slot(bool r, std::string id) : rewarded(r), unitId(std::move(id)) {}
        bool rewarded;
        std::string unitId;
        std::shared_ptr<platform::ads::FullScreenAd> ad;
        std::shared_ptr<bool> alive;
        int counter = 0;  // consecutive failures since the last load
        int inARow = 0;   // retries since the last load
        bool awaitingLoad = false;
        bool showing = false;
        int rewardsThisShow = 0;
        double shownAt = 0.0;
        double retryAt = 0.0;
        double gaveUpAt = 0.0;
    };

    double Now() const { return engine_.time().realtimeSinceStartup; }

    void Check(const std::shared_ptr<bool>& alive, const char* what) {
        if (std::this_thread::get_id() != main_) Violation(what, "off the main thread");
        if (inside_) Violation(what, "inside another callback");
        if (!*alive) Violation(what, "for a destroyed ad");
    }
    void Violation(const char* what, const char* rule) {
        if (r_.violations.size() < 50) r_.violations.push_back(std::string(what) + ": " + rule);
    }
    template <class F>
    auto Guarded(std::shared_ptr<bool> alive, const char* what, F body) {
        return [this, alive, what, body](auto&&... args) {
            Check(alive, what);
            inside_ = true;
            body(args...);
            inside_ = false;
        };
    }

    void Request(Slot& s) {
        // A fresh ad each time, as the game does: destroy the old one first.
        if (s.ad) s.ad->Destroy();
        if (s.alive) *s.alive = false;
        s.alive = std::make_shared<bool>(true);
        s.showing = false;
        Slot* p = &s;
        if (s.rewarded) {
            auto video = platform::ads::RewardedAd::Create(s.unitId);
            video->OnUserEarnedReward.Subscribe(
                Guarded(s.alive, "reward", [this, p](const platform::ads::Reward&) {
                    if (!p->showing) Violation("reward", "outside its show");
                    if (++p->rewardsThisShow > 1) Violation("reward", "twice for one show");
                    if (Now() + 1e-6 <
                        p->shownAt +
                            engine_.GetSystem<platform::ads::AdsSystem>()->simulation().videoDuration)
                        Violation("reward", "before the video could have ended");
                    ++r_.rewards;
                }));
            s.ad = video;
        } else {
            s.ad = platform::ads::InterstitialAd::Create(s.unitId);
        }
        s.ad->OnAdLoaded.Subscribe(Guarded(s.alive, "loaded", [this, p] {
            if (!p->awaitingLoad) Violation("loaded", "a second answer to one load");
            p->awaitingLoad = false;
            p->counter = 0;
            p->inARow = 0;
        }));
        s.ad->OnAdFailedToLoad.Subscribe(
            Guarded(s.alive, "failed to load", [this, p](const platform::ads::AdError&) {
                if (!p->awaitingLoad) Violation("failed to load", "a second answer to one load");
                p->awaitingLoad = false;
                ++r_.loadFailures;
                Retry(*p);
            }));
        s.ad->OnAdFailedToShow.Subscribe(
            Guarded(s.alive, "failed to show", [this, p](const platform::ads::AdError&) {
                p->showing = false;
                ++r_.showFailures;
                Retry(*p);
            }));
        s.ad->OnAdClosed.Subscribe(Guarded(s.alive, "closed", [this, p] {
            if (!p->showing) Violation("closed", "without a show");
            if (p->rewarded && p->rewardsThisShow == 0) ++r_.closedWithoutReward;
            ++r_.closedCycles;
            Request(*p);  // inside the ad's own callback, as the game does
        }));
        s.awaitingLoad = true;
        s.ad->Load(platform::ads::AdRequest::Builder().AddExtra("npa", "1").Build());
    }

    void Retry(Slot& s) {
        if (s.counter <= kMaxCount) {
            if (s.retryAt > 0) Violation("retry", "a second retry while one is waiting");
            s.retryAt = Now() + kRetryDelay;
            ++s.counter;
            if (++s.inARow > kMaxCount + 1) Violation("retry", "beyond the limit");
        } else if (s.gaveUpAt == 0) {
            s.gaveUpAt = Now();
        }
    }

    void Show(Slot& s) {
        s.showing = true;
        s.rewardsThisShow = 0;
        s.shownAt = Now();
        ++r_.shows;
        s.ad->Show();
    }

    void MakeBanner() {
        if (banner_) banner_->Destroy();
        if (bannerAlive_) *bannerAlive_ = false;
        bannerAlive_ = std::make_shared<bool>(true);
        const int code = int(bannerCount_++ % 9);  // 7 is custom, 8 is out of range
        banner_ = platform::ads::BannerView::Create(bannerCount_ % 13 == 0 ? "" : "banner",
                                                    platform::ads::AdSize::Banner(),
                                                    static_cast<platform::ads::AdPosition>(code));
        banner_->OnAdLoaded.Subscribe(Guarded(bannerAlive_, "banner loaded", [this] { banner_->Show(); }));
        banner_->OnAdFailedToLoad.Subscribe(
            Guarded(bannerAlive_, "banner failed", [](const platform::ads::AdError&) {}));
        banner_->OnAdOpening.Subscribe(Guarded(bannerAlive_, "banner opening", [] {}));
        banner_->OnAdClosed.Subscribe(Guarded(bannerAlive_, "banner closed", [this] { banner_->Hide(); }));
        banner_->LoadAd(platform::ads::AdRequest{});
    }

    platform::Engine& engine_;
    platform::ManualClock& clock_;
    std::thread::id main_ = std::this_thread::get_id();
    bool inside_ = false;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::shared_ptr<platform::ads::BannerView> banner_;
    std::shared_ptr<bool> bannerAlive_;
    unsigned bannerCount_ = 0;
    SoakResult r_;
};

}  // namespace adstest
