#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::Extras::FakeLoading {

// The fake loading screen and its trigger.
void RegisterFakeLoadingTypes(platform::TypeRegistry& registry);

}  // namespace Game::Extras::FakeLoading
