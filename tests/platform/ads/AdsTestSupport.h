#pragma once
// An engine with a simulated ads SDK, and a recorder that logs every callback with its frame and
// checks each runs on the main thread and alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace adstest {

using namespace platform::ads;

struct Recorder {
    std::vector<std::string> lines;
    std::thread::id mainThread = std::this_thread::get_id();
    bool inside = false;
    int offThread = 0;
    int overlapping = 0;

    // Wraps a handler body: notes the frame and checks thread and nesting.
    void Note(const std::string& what) {
        if (std::this_thread::get_id() != mainThread) ++offThread;
        if (inside) ++overlapping;
        lines.push_back(std::to_string(platform::Time::frameCount()) + " " + what);
    }
    template <class Ad>
    void Watch(Ad& ad, const std::string& name) {
        ad.OnAdLoaded.Subscribe([this, name] { Enter(name + " loaded"); });
        ad.OnAdFailedToLoad.Subscribe(
            [this, name](const AdError& e) { Enter(name + " failed " + e.message); });
        ad.OnAdOpening.Subscribe([this, name] { Enter(name + " opening"); });
        ad.OnAdClosed.Subscribe([this, name] { Enter(name + " closed"); });
        if constexpr (std::is_base_of_v<FullScreenAd, Ad>)
            ad.OnAdFailedToShow.Subscribe(
                [this, name](const AdError& e) { Enter(name + " failed to show " + e.message); });
        if constexpr (std::is_same_v<RewardedAd, Ad>)
            ad.OnUserEarnedReward.Subscribe(
                [this, name](const Reward& r) { Enter(name + " reward " + r.type); });
    }
    void Enter(const std::string& what) {
        Note(what);
        inside = true;
        std::this_thread::yield();  // give another thread the chance to barge in, were it able to
        inside = false;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

class AdsTest : public platform::testing::EngineTest {
protected:
    AdsSystem& Ads(AdsSimulation sim = {}) { return engine().AddSystem<AdsSystem>(std::move(sim)); }
    // Deterministic round numbers: every answer takes exactly `latency` seconds.
    static AdsSimulation Fixed(double latency = 0.1) {
        AdsSimulation s;
        s.minLatency = s.maxLatency = latency;
        s.initLatency = latency;
        return s;
    }
    Recorder rec;
};

}  // namespace adstest
