#pragma once
// Registers the economy, reward, purchase and statistics types.
namespace platform {
class TypeRegistry;
}

namespace Game::EconomySystem {

void RegisterEconomyTypes(platform::TypeRegistry& registry);

}  // namespace Game::EconomySystem
