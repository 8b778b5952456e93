#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::Utility {

// The application-level scene behaviours, the object loader and the skippable cutscene.
void RegisterSceneUtilityTypes(platform::TypeRegistry& registry);

}  // namespace Game::Utility
