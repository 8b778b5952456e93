#pragma once
// Registration of the event channels, channel listeners and custom events.
// Call after platform::RegisterCoreTypes, so the engine base types are known.
namespace platform {
class TypeRegistry;
}

namespace Game::Events {

void RegisterEventsTypes(platform::TypeRegistry& registry);

}  // namespace Game::Events
