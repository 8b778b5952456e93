#pragma once
// How the simulated SDK behaves: fill, latency and the faults real SDKs show. One set per SDK instance
// (AdsSystem); every random choice comes from `seed`, so a run with the same seed and the same calls
// gives the same callbacks in the same frames. Times are seconds of real time (see AdsSystem).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace platform::ads {

struct AdsSimulation {
    std::uint64_t seed = 1;

    // Loads: first a network error with this probability, else a fill with `fillRate`, else "no fill".
    double networkErrorRate = 0.0;
    double fillRate = 1.0;
    // Time from a request (load, show) to its answer, drawn uniformly between the two.
    double minLatency = 0.1;
    double maxLatency = 0.5;
    double initLatency = 0.3;

    // Shows: a loaded ad fails to show with this probability.
    double showFailureRate = 0.0;
    // How long an interstitial stays on screen, and a rewarded video plays, before it is closed.
    double interstitialViewTime = 3.0;
    double videoDuration = 10.0;
    // After the reward, the user closes the video this much later.
    double closeAfterReward = 0.5;
    // Rewarded: the user closes the video before its end (no reward) with this probability, at a
    // point drawn between 10% and 90% of its length.
    double closeEarlyRate = 0.0;
    // A loaded banner is tapped (opening, then closed after `bannerClickDuration`) with this probability.
    double bannerClickRate = 0.0;
    double bannerClickDuration = 2.0;

    // Faults of the callback channel:
    // - a callback is held back by `lateCallbackDelay` more seconds with this probability;
    double lateCallbackRate = 0.0;
    double lateCallbackDelay = 5.0;
    // - destroying an ad object leaves a stray callback for it with this probability;
    double callbackAfterDestroyRate = 0.0;
    // - a callback is delivered twice (the copy `duplicateDelay` seconds later) with this probability.
    double duplicateCallbackRate = 0.0;
    double duplicateDelay = 0.0;

    // The mediation adapters that initialization reports.
    std::vector<std::pair<std::string, AdapterState>> adapters = {
        {"platform.ads.SimulatedNetwork", AdapterState::Ready},
        {"platform.ads.MediatedNetwork", AdapterState::Ready},
    };

    std::string rewardType = "coins";
    double rewardAmount = 1.0;
};

}  // namespace platform::ads
