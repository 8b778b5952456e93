#pragma once
// Registers the ad layer's component types and their bindable operations, so content can place the
// ad manager and the ad trigger components and bind buttons and events to them. The application calls
// it once, next to the game's own registration, and installs a platform::ads::AdsSystem on its engine.
namespace platform {
class TypeRegistry;
}

namespace VelmorAds {

void RegisterVelmorAdsTypes(platform::TypeRegistry& registry);

}  // namespace VelmorAds
