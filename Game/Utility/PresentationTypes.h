#pragma once
// Registration of the presentation behaviours: billboard, animator setters, ragdoll switch, material and
// mesh changers, random activator, self-destruct, spawner and the invisibility and tap relays.
namespace platform {
class TypeRegistry;
}

namespace Game::Utility {

void RegisterPresentationTypes(platform::TypeRegistry& registry);

}  // namespace Game::Utility
