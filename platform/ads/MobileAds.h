#pragma once
// The SDK's static entry points, on the current engine's AdsSystem. Without an AdsSystem they log a
// warning and do nothing (the completion handler is never called).
#include <functional>
#include <optional>

#include "platform/ads/AdTypes.h"

namespace platform::ads {

class MobileAds {
public:
    // Starts the SDK; `onComplete` runs on the main thread once, when initialization is complete,
    // with the state of each mediation adapter.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

// The adapter of the second (mediated) ad network: its consent flag.
class MediatedNetworkAdapter {
public:
    static void SetConsent(bool consent);
    // What was set last on the current engine, if anything.
    static std::optional<bool> consent();
};

}  // namespace platform::ads
