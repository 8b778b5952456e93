#pragma once
// AdsSystem: the simulated advertising SDK of one engine, plugged into the player loop with
//   engine.AddSystem<platform::ads::AdsSystem>(simulation);
//
// The SDK answers on a thread of its own. At the start of every frame the system publishes the
// engine's real time (Time.realtimeSinceStartup: uncapped, and driven by the manual clock in headless
// tests), waits until the SDK thread has queued every answer due by that time, and then delivers them
// here on the main thread, one at a time, in the order they fell due. So latencies are seconds of real
// time — they run on while the game's time scale is 0 — and a run with the same seed, the same calls
// and the same frame times delivers the same callbacks in the same frames. A call made during a frame
// is answered at the earliest in the next frame.
//
// Before a callback reaches the game it is checked against its ad object: one whose object was
// destroyed is dropped; one that repeats an answer already delivered, or that belongs to an earlier
// load or show of the object, is dropped too (see AdObject). A handler that throws is logged and the
// other callbacks go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/ads/internal/SdkProtocol.h"
#include "platform/core/Engine.h"

namespace platform::ads {

namespace detail {
class AdHub;
class SimulatedSdk;
}  // namespace detail

struct AdsStats {
    std::uint64_t delivered = 0;         // callbacks handed to the game
    std::uint64_t droppedDestroyed = 0;  // for an ad object that was destroyed
    std::uint64_t droppedRepeated = 0;   // duplicates and answers to superseded loads or shows
};

class AdsSystem final : public EngineSystem {
public:
    explicit AdsSystem(AdsSimulation simulation = {});
    ~AdsSystem() override;
    AdsSystem(const AdsSystem&) = delete;
    AdsSystem& operator=(const AdsSystem&) = delete;

    // The current engine's ads system, or null.
    static AdsSystem* Current();

    void OnFrameStart() override;

    // Replaces the simulation settings (and reseeds) for every later call.
    void simulation(const AdsSimulation& value);
    const AdsSimulation& simulation() const { return simulation_; }

    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    std::uint64_t initializeCalls() const { return initializeCalls_; }

    // The consent last passed to the mediated network's adapter, and how often it was set.
    std::optional<bool> mediatedConsent() const { return consent_; }
    int mediatedConsentCalls() const { return consentCalls_; }
    void SetMediatedConsent(bool value);

    const AdsStats& stats() const { return stats_; }
    // True while a callback is being delivered.
    bool dispatching() const { return dispatching_; }
    std::thread::id sdkThreadId() const;

    // For the ad objects.
    const std::shared_ptr<detail::AdHub>& hub() const { return hub_; }

private:
    void Dispatch(const detail::SdkEvent& event);

    AdsSimulation simulation_;
    std::shared_ptr<detail::AdHub> hub_;
    std::unique_ptr<detail::SimulatedSdk> sdk_;
    std::vector<detail::SdkEvent> inbox_;
    std::unordered_map<std::uint64_t, std::function<void(const InitializationStatus&)>> initHandlers_;
    std::uint64_t nextInitId_ = 0;
    std::uint64_t initializeCalls_ = 0;
    std::optional<bool> consent_;
    int consentCalls_ = 0;
    AdsStats stats_;
    bool dispatching_ = false;
};

}  // namespace platform::ads
