#pragma once
// Registration of the timed, sequenced and input-driven event components.
// Call after platform::RegisterCoreTypes, so the engine base types are known.
namespace platform {
class TypeRegistry;
}

namespace Game::Events {

void RegisterTimedEventsTypes(platform::TypeRegistry& registry);

}  // namespace Game::Events
