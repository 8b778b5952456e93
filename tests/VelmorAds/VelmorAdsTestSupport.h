#pragma once
// An engine with the simulated ads SDK and helpers to place an ad manager and step until ads load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VelmorAds/AdManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

namespace velmortest {

using namespace VelmorAds;
using platform::ads::AdPosition;
using platform::ads::AdSize;
using platform::ads::AdsSimulation;
using platform::ads::AdsSystem;

struct ManagerConfig {
    std::vector<BannerId> banners;
    std::vector<std::string> interstitials;
    std::vector<std::string> rewarded;
};

inline BannerId Banner(std::string id, AdPosition position, bool big = false) {
    BannerId b;
    b.name = id;
    b.id = std::move(id);
    b.position = position;
    b.isBigBanner = big;
    return b;
}

class VelmorAdsTest : public platform::testing::EngineTest {
protected:
    // Every answer of the SDK takes exactly `latency` seconds.
    static AdsSimulation Fixed(double latency = 0.1) {
        AdsSimulation s;
        s.minLatency = s.maxLatency = latency;
        s.initLatency = latency;
        return s;
    }
    AdsSystem& Ads(AdsSimulation sim = Fixed()) {
        ads_ = &engine().AddSystem<AdsSystem>(std::move(sim));
        return *ads_;
    }
    AdsSystem& ads() { return *ads_; }

    // A manager on an object of its own, its ids set before it wakes (as loading content does).
    AdManager& MakeManager(const ManagerConfig& config, const std::string& name = "Ads") {
        platform::GameObject& g = CreateObject(name);
        g.SetActive(false);
        AdManager& m = g.AddComponent<AdManager>();
        m.android_AppID = "app-" + name;
        m.Android_arrayOfBannerID = config.banners;
        m.Android_arrayOfInterstitialID = config.interstitials;
        m.Android_arrayOfRewardedVideoID = config.rewarded;
        m.iOS_AppID = "ios-ignored";
        m.iOS_arrayOfInterstitialID = {"ios-ignored"};
        g.SetActive(true);
        return m;
    }
    // Steps the first frame (Start initializes), the SDK's initialization and the first loads.
    void StartAndLoad(double seconds = 0.5) { StepSeconds(seconds); }

    std::size_t Logged(std::string_view text) const {
        return const_cast<VelmorAdsTest*>(this)->log().CountContaining(text);
    }
    // Index of the first log line containing `text`, or -1.
    long LogIndex(std::string_view text) {
        const auto& entries = log().entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return long(i);
        return -1;
    }

private:
    AdsSystem* ads_ = nullptr;
};

}  // namespace velmortest
