#pragma once
namespace platform {

class TypeRegistry;

// Registers AudioClip (a data asset naming its WAV file), AudioSource (with its bindable Play, Stop,
// Pause and UnPause) and AudioListener, with the core types they derive from.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace platform
