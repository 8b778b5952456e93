#pragma once
namespace platform {
class TypeRegistry;
}

namespace Game::Audio {

// Registers the sound players and button sounds with their bindable operations.
void RegisterAudioTypes(platform::TypeRegistry& registry);

}  // namespace Game::Audio
