/*
 * Registers the mirror behaviour with the type registry and first adds a reset hook for the shared
 * re-entry flag, so the hook does not depend on a mirror having been constructed.
 */
#include "Game/FX/MirrorReflectionTypes.h"

#include "Game/FX/MirrorReflection.h"
#include "platform/core/ProcessState.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::FX {

void RegisterMirrorReflectionTypes(platform::TypeRegistry& registry) {
    platform::ProcessState::RegisterReset(&MirrorReflection::s_InsideRendering,
                                          [] { MirrorReflection::s_InsideRendering = false; });
    registry.Register<MirrorReflection, platform::Behaviour>("Game.FX.MirrorReflection",
                                                             "Game/FX/Mirror Reflection");
}

}  // namespace Game::FX
