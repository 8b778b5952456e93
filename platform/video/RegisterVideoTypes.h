#pragma once
namespace platform {

class TypeRegistry;

// Registers VideoClip and VideoPlayer (with the core types they derive from); the player's Prepare,
// Play, Pause and Stop are bindable.
void RegisterVideoTypes(TypeRegistry& registry);

}  // namespace platform
