#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::FX {

// Registers the planar mirror.
void RegisterMirrorReflectionTypes(platform::TypeRegistry& registry);

}  // namespace Game::FX
