#pragma once
// The table of live ad objects of one AdsSystem and its line to the SDK thread. Shared by the system
// and every ad object, so an ad that outlives its system still finds a valid (empty) hub. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ads/internal/SdkProtocol.h"

namespace platform::ads {
class AdObject;
}

namespace platform::ads::detail {

class SimulatedSdk;

class AdHub {
public:
    SimulatedSdk* sdk = nullptr;  // null once the system is gone
    double now = 0.0;             // the real time published at the start of this frame

    AdKey Attach(const std::shared_ptr<AdObject>& object);
    void Detach(AdKey key);
    // The live object of a key, or null when it was destroyed (or its slot reused).
    std::shared_ptr<AdObject> Resolve(AdKey key) const;
    void Send(SdkCommand command);

private:
    struct Slot {
        std::weak_ptr<AdObject> object;
        std::uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 names no ad
    std::vector<std::uint32_t> free_;
};

}  // namespace platform::ads::detail
