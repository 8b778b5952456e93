/*
 * Registers the engine's services on a new engine, one call after another. The sequence of the
 * calls matters, so a new service belongs at the place where its frame work has to happen, not
 * simply at the end.
 */
#include "EngineSystems.h"

#include "platform/ads/AdsSystem.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VcamSystem.h"
#include "platform/video/VideoBackend.h"

namespace app {

void InstallEngineSystems(platform::Engine& engine, std::uint64_t seed) {
    engine.AddSystem<platform::PhysicsSystem>();
    engine.AddSystem<platform::NavigationSystem>();
    platform::UiSystem::Install(engine);
    platform::AnimationSystem::Install(engine);
    platform::VcamSystem::Install(engine);
    engine.AddSystem<platform::AudioSystem>();
    engine.AddSystem<platform::VideoSystem>();
    // The seed must be set before AddSystem receives the settings.
    platform::ads::AdsSimulation ads;
    ads.seed = seed;
    engine.AddSystem<platform::ads::AdsSystem>(ads);
    platform::RenderSystem::Install(engine);
}

}  // namespace app
