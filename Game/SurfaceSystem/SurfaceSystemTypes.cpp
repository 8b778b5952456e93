/*
 * Enters the surface asset and the surface component in the type registry, each under a dotted
 * name with its base type and a slash-separated path.
 */
#include "Game/SurfaceSystem/SurfaceSystemTypes.h"

#include "Game/SurfaceSystem/Surface.h"
#include "Game/SurfaceSystem/SurfaceDataSO.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::SurfaceSystem {

void RegisterSurfaceSystemTypes(platform::TypeRegistry& registry) {
    // Both registrations below name a platform type as their base, so the core types go in ahead
    // of them.
    platform::RegisterCoreTypes(registry);
    registry.Register<SurfaceDataSO, platform::DataAsset>("Game.SurfaceSystem.SurfaceDataSO",
                                                          "Game/Surface System/Surface Data");
    registry.Register<Surface, platform::Behaviour>("Game.SurfaceSystem.Surface", "Game/Surface System/Surface");
}

}  // namespace Game::SurfaceSystem
