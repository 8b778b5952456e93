/*
 * Runs the simulated SDK from the main thread, one frame at a time. Calls go out through the hub
 * as commands; OnFrameStart publishes the time, collects the answers due and passes each to
 * Dispatch, which finds its init handler or ad object and counts the outcome. The hub is shared
 * with the ads and may outlive this system, while the SDK does not.
 */
#include "platform/ads/AdsSystem.h"

#include <exception>

#include "platform/ads/AdObject.h"
#include "platform/ads/internal/AdHub.h"
#include "platform/ads/internal/SimulatedSdk.h"
#include "platform/core/Log.h"

namespace platform::ads {

// The SDK is built from simulation_, so that member must stay declared before sdk_.
AdsSystem::AdsSystem(AdsSimulation simulation)
    : simulation_(std::move(simulation)),
      hub_(std::make_shared<detail::AdHub>()),
      sdk_(std::make_unique<detail::SimulatedSdk>(simulation_)) {
    hub_->sdk = sdk_.get();
    inbox_.reserve(64);
}

AdsSystem::~AdsSystem() {
    // Ads that outlive the system keep the hub but can no longer reach an SDK.
    hub_->sdk = nullptr;
    sdk_.reset();
}

AdsSystem* AdsSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AdsSystem>() : nullptr;
}

std::thread::id AdsSystem::sdkThreadId() const {
    return sdk_->threadId();
}

void AdsSystem::simulation(const AdsSimulation& value) {
    simulation_ = value;
    detail::SdkCommand c;
    c.kind = detail::CommandKind::Configure;
    c.simulation = std::make_shared<const AdsSimulation>(value);
    hub_->Send(std::move(c));
}

void AdsSystem::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls_;
    const std::uint64_t id = ++nextInitId_;
    initHandlers_[id] = std::move(onComplete);
    detail::SdkCommand c;
    c.kind = detail::CommandKind::Initialize;
    c.initId = id;
    hub_->Send(std::move(c));
}

void AdsSystem::SetMediatedConsent(bool value) {
    consent_ = value;
    ++consentCalls_;
}

void AdsSystem::OnFrameStart() {
    // Set before Tick and the handlers, so commands sent from a callback carry this frame's time.
    hub_->now = Engine::Get().time().realtimeSinceStartup;
    sdk_->Tick(hub_->now, inbox_);
    for (const detail::SdkEvent& e : inbox_) Dispatch(e);
    inbox_.clear();
}

void AdsSystem::Dispatch(const detail::SdkEvent& event) {
    dispatching_ = true;
    try {
        if (event.kind == detail::EventKind::InitializationComplete) {
            auto it = initHandlers_.find(event.initId);
            if (it == initHandlers_.end()) {
                ++stats_.droppedRepeated;  // a repeated completion
            } else {
                // Taken out of the map before the call: a repeated completion then finds nothing,
                // and the handler may call Initialize again without disturbing an iterator in use.
                auto handler = std::move(it->second);
                initHandlers_.erase(it);
                InitializationStatus status;
                // Adapter states come from the settings at delivery, not those in force when
                // Initialize was called.
                for (auto& [name, state] : simulation_.adapters) status.adapterStatusMap[name] = state;
                ++stats_.delivered;
                if (handler) handler(status);
            }
        } else if (std::shared_ptr<AdObject> ad = hub_->Resolve(event.key); ad && !ad->destroyed()) {
            // `ad` keeps the object alive while its handlers run, even if one of them lets it go.
            if (ad->Deliver(event)) {
                ++stats_.delivered;
            } else {
                ++stats_.droppedRepeated;
            }
        } else {
            ++stats_.droppedDestroyed;
        }
    } catch (const std::exception& ex) {
        Log::Errorf("An ad callback failed: {}", ex.what());
    } catch (...) {
        Log::Error("An ad callback failed with an unknown exception.");
    }
    // Reached after an exception too, since both catch blocks swallow it.
    dispatching_ = false;
}

}  // namespace platform::ads
