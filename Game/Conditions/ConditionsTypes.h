#pragma once
// Registration of the condition checkers and of Game.Utility.ValueIncrementer.
// Call after platform::RegisterCoreTypes, so the engine base types are known.
namespace platform {
class TypeRegistry;
}

namespace Game::Conditions {

void RegisterConditionsTypes(platform::TypeRegistry& registry);

}  // namespace Game::Conditions
