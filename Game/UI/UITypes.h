#pragma once
// Registration of the game's UI widgets (Game.UI, and Game.Utility.ImageEditor on which tabs build).
// Call after platform::RegisterCoreTypes and platform::RegisterUiTypes.
namespace platform {
class TypeRegistry;
}

namespace Game::UI {

void RegisterUITypes(platform::TypeRegistry& registry);

}  // namespace Game::UI
