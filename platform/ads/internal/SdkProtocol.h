#pragma once
// What the main thread sends the simulated SDK's thread, and what that thread sends back.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdsSimulation.h"

namespace platform::ads::detail {

enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded };

// An ad object as the SDK thread knows it: a slot of the main thread's table and its generation.
struct AdKey {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const AdKey&, const AdKey&) = default;
};

enum class CommandKind : std::uint8_t { Initialize, Load, Show, Destroy, Configure, Stop };

struct SdkCommand {
    CommandKind kind = CommandKind::Load;
    double at = 0.0;  // real time the main thread had published when it sent this
    AdKey key;
    AdFormat format = AdFormat::Banner;
    std::uint32_t serial = 0;  // the ad's load or show number
    std::string adUnitId;
    AdRequest request;
    int positionCode = 0;                             // banners
    bool wasLoaded = false;                           // shows: whether the ad had loaded
    std::uint64_t initId = 0;                         // initialize: which handler to call
    std::shared_ptr<const AdsSimulation> simulation;  // configure
};

enum class EventKind : std::uint8_t {
    InitializationComplete,
    Loaded,
    FailedToLoad,
    Opening,
    FailedToShow,
    UserEarnedReward,
    Closed,
};

struct SdkEvent {
    std::uint64_t id = 0;  // a copy of a duplicated event keeps the original's id
    double due = 0.0;
    std::uint64_t order = 0;  // ties on `due` go in scheduling order
    EventKind kind = EventKind::Loaded;
    AdKey key;
    std::uint32_t serial = 0;
    std::uint64_t initId = 0;
    AdError error;
    Reward reward;
};

}  // namespace platform::ads::detail
