#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::RewardSystem {

// Registers the daily reward calendar and its tiles with their bindable operations.
void RegisterDailyRewardTypes(platform::TypeRegistry& registry);

}  // namespace Game::RewardSystem
